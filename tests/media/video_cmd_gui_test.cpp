// The video command on the fake media backend (a video there is 640 x 480
// pixels and lasts 2 s) in a real script window of 100 x 80 mm at 96 dpi: the
// command strings of a table of option lines in the order they are sent, the
// natural size in Video.Breite and Video.Höhe, the reports for missing files,
// the VIDEO values, and animation clips kept by their keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "core/substitution/substitution.h"
#include "core/views/view_registry.h"
#include "media/media_system.h"
#include "media/register_media.h"
#include "media/video/media_objects.h"
#include "media/video/video_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "support/avi_fixtures.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/controls/control.h"

namespace qz::test {
namespace {

class VideoCommand : public ViewFixture {
 protected:
  VideoCommand() {
    qputenv("QUAZOR_MEDIA", "fake");
    qputenv("QUAZOR_MEDIA_LOG", QFile::encodeName(QString::fromStdString(tree_.Path("media.log"))));
    RegisterSysVars();
    RegisterWindowSysVars();
    RegisterMedia();
    MediaSys().notifySink = [this](int code) { notes_.push_back(code); };
    StartRun();
    view_ = NewView("Haupt");
    view_->Form().SetInnerMm(100, 80);
    Views().gCurrentView = view_;
    Pump();
    video_ = tree_.Write("clip.mp4", "fake");
  }
  ~VideoCommand() override {
    DropAllMediaObjects();
    MediaSys().interpreter.reset();
    qunsetenv("QUAZOR_MEDIA_LOG");
  }

  // Runs one line: options as "name+value" texts.
  static void Video(const std::vector<std::string>& options) {
    clScriptLine line;
    for (const std::string& option : options) line.SetOption(option.substr(0, 1), option.substr(1), true);
    VideoCmd(line);
  }
  std::vector<std::string> Log() const {
    QFile file(QString::fromStdString(tree_.Path("media.log")));
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    return lines;
  }
  void ClearLog() const { QFile::remove(QString::fromStdString(tree_.Path("media.log"))); }
  std::string Handle() const { return std::to_string(view_->Handle()); }
  // The strings of a line that opens the video and plays it with the flags.
  std::vector<std::string> Opened(const std::string& put, const std::string& play,
                                  const std::string& sound = "on") const {
    std::vector<std::string> log = {"status qzvideo ready",
                                    "open \"" + video_ + "\" style child parent " + Handle() +
                                        " alias qzvideo",
                                    "status qzvideo audio",
                                    "setaudio qzvideo volume to 1000",
                                    "Set qzvideo audio all " + sound,
                                    "where qzvideo source"};
    if (!put.empty()) log.push_back("put qzvideo Window at " + put);
    log.push_back("set qzvideo time format milliseconds");
    log.push_back("break qzvideo on 27");
    log.push_back("play qzvideo" + play + " notify");
    return log;
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }

  std::shared_ptr<F_View> view_;
  std::string video_;
  std::vector<int> notes_;
};

struct LineCase {
  const char* name;
  std::vector<std::string> options;
  std::string put;
  std::string play;
};

TEST_F(VideoCommand, SendsTheStringsOfEachOptionLine) {
  // 96 dpi: 3.7795 pixels a millimetre; the video is 169.33 x 127 mm, 4:3.
  const std::vector<LineCase> cases = {
      {"plain, no wait", {"I"}, "", ""},
      {"placed", {"X10", "Y5", "B50", "H40", "I"}, "38 19 189 151", ""},
      // The window's inner height is 302 pixels, 79.9 mm.
      {"from the far edge", {"X-20", "Y-10", "I"}, "302 264 0 0", ""},
      {"negative size from the far edge", {"B-20", "H-30", "I"}, "0 0 302 189", ""},
      {"aspect, width only", {"A", "B100", "I"}, "0 0 378 283", ""},
      {"aspect, height only", {"A", "H75", "I"}, "0 0 378 283", ""},
      {"aspect, box too high", {"A", "B100", "H100", "I"}, "0 0 378 283", ""},
      {"aspect, box too wide", {"A", "B200", "H60", "I"}, "0 0 302 227", ""},
      {"aspect and centre in the box", {"A", "B100", "H100", "Z", "I"}, "0 47 378 283", ""},
      {"centre without a box", {"Z", "I"}, "-131 -89 0 0", ""},
      {"centre with width only", {"Z", "B50", "I"}, "0 -89 189 0", ""},
      {"centre after aspect, box from the width", {"A", "B40", "Z", "X10", "I"}, "38 94 151 113", ""},
      {"from, to, repeat, fullscreen", {"F1.5", "T1.8", "E", "M", "I"}, "", " from 1500 to 1800 repeat fullscreen"},
      {"negative from and to count as 0", {"F-1", "T-5", "I"}, "", ""},
      {"a box beyond 16 bits is not placed", {"B1e9", "I"}, "", ""},
      {"unknown options are ignored", {"Q7", "I"}, "", ""},
  };
  for (const LineCase& c : cases) {
    CloseVideo();
    ClearLog();
    std::vector<std::string> options = {" " + video_};
    options.insert(options.end(), c.options.begin(), c.options.end());
    Video(options);
    EXPECT_EQ(Log(), Opened(c.put, c.play)) << c.name;
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(VideoCommand, AMediumWithoutPictureKeepsNoNaturalSize) {
  video_ = tree_.Write("tune.ogg", "fake");
  Video({" " + video_, "A", "B100", "Z", "I"});
  // No aspect without a natural size; centring takes the box as it is and,
  // with no height, the middle of the window's height (79.9 mm).
  EXPECT_EQ(Log(), Opened("0 151 378 0", ""));
  EXPECT_EQ(CurrentScript().Variables->GetVar("Video.Breite"), "");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(VideoCommand, SoundOffAndWaitingPlayThatClosesAfterwards) {
  Video({" " + video_, "S", "T0.2"});
  std::vector<std::string> expected = Opened("", " to 200 wait", "off");
  expected.push_back("close qzvideo");
  EXPECT_EQ(Log(), expected);
  EXPECT_FALSE(VideoReady());
  EXPECT_EQ(notes_, (std::vector<int>{1}));
}

TEST_F(VideoCommand, NaturalSizeReachesTheVariablesAndTheReaders) {
  Video({" " + video_, "I"});
  EXPECT_EQ(CurrentScript().Variables->GetVar("Video.Breite"), "169.3");
  EXPECT_EQ(CurrentScript().Variables->GetVar("Video.H\xF6he"), "127");
  EXPECT_EQ(Read("[Qz.VIDEO.BREITE]"), "169.3");
  EXPECT_EQ(Read("[Qz.VIDEO.H\xD6HE]"), "127");
  EXPECT_EQ(Read("[Qz.VIDEO.STATUS]"), "playing");
  EXPECT_EQ(Read("[Qz.VIDEO.L\xC4UFT]"), "1");
  EXPECT_EQ(Read("[Qz.VIDEO.SPIELDAUER]"), "2");
  CurrentScript().Variables->SetVar("VIDEO.LAUTST\xC4RKE", "40");
  EXPECT_EQ(Read("[Qz.VIDEO.LAUTST\xC4RKE]"), "40");
  CurrentScript().Variables->SetVar("VIDEO.POSITION", "1.5");
  const double position = std::stod(Read("[Qz.VIDEO.POSITION]"));
  EXPECT_GE(position, 1.5);
  EXPECT_LT(position, 2.0);
  Video({"P"});
  EXPECT_EQ(Read("[Qz.VIDEO.STATUS]"), "paused");
  Video({"O"});
  EXPECT_EQ(Read("[Qz.VIDEO.STATUS]"), "");
  EXPECT_EQ(Read("[Qz.VIDEO.L\xC4UFT]"), "0");
}

TEST_F(VideoCommand, PauseResumeCloseAndReplayWithoutAFile) {
  Video({" " + video_, "I"});
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> log;
  };
  const std::vector<std::string> replay = {"status qzvideo ready", "Set qzvideo audio all on",
                                           "where qzvideo source", "set qzvideo time format milliseconds",
                                           "break qzvideo on 27", "play qzvideo notify"};
  std::vector<std::string> resumeThenReplay = {"status qzvideo ready", "resume qzvideo"};
  resumeThenReplay.insert(resumeThenReplay.end(), replay.begin(), replay.end());
  const std::vector<Case> cases = {
      {"P ends the line", {"P", "F1"}, {"status qzvideo ready", "pause qzvideo"}},
      {"R goes on with the line", {"R", "I"}, resumeThenReplay},
      {"replay", {"I"}, replay},
      {"O closes", {"O", "I"}, {"status qzvideo ready", "close qzvideo"}},
      {"P with nothing open", {"P"}, {"status qzvideo ready"}},
      {"R with nothing open, no file", {"R"}, {"status qzvideo ready", "status qzvideo ready"}},
  };
  Answer({"Ignorieren"});
  for (const Case& c : cases) {
    ClearLog();
    Video(c.options);
    EXPECT_EQ(Log(), c.log) << c.name;
  }
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].text, "Keine Video-Datei angegeben!");
  EXPECT_EQ(Dialogs()[0].title, "Fehler");
}

TEST_F(VideoCommand, MissingFilesAreReportedAndNothingIsSent) {
  const std::string quoted = tree_.Write("a\"b.mp4", "fake");
  const std::string folder = tree_.Path("") + "/";
  struct Case {
    const char* name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"missing", tree_.Path("none.mp4")},
      {"a quote in the name", quoted},
      {"a folder", folder},
  };
  for (const Case& c : cases) {
    Answer({"Ignorieren"});
    ClearLog();
    Video({" " + c.file, "I"});
    EXPECT_TRUE(Log().empty()) << c.name;
    ASSERT_EQ(Dialogs().size(), 1u) << c.name;
    EXPECT_EQ(Dialogs()[0].title, "Fehler") << c.name;
    EXPECT_TRUE(Dialogs()[0].text.starts_with("Video-Datei nicht gefunden:\r\n")) << c.name;
    EXPECT_NE(Dialogs()[0].buttons.find("Ignorieren"), std::string::npos) << Dialogs()[0].buttons;
  }
}

TEST_F(VideoCommand, TargetsAnElementByPath) {
  forms::Control* picture = view_->Form().Load(forms::ControlKind::kPicture);
  picture->SetTag("Bild");
  picture->SetGeometry({5, 5, 50, 40});
  picture->SetVisible(true);
  Video({" " + video_, "7Haupt.Bild", "X-10", "I"});
  const auto log = Log();
  ASSERT_GE(log.size(), 7u);
  EXPECT_EQ(log[1], "open \"" + video_ + "\" style child parent " + std::to_string(picture->Handle()) +
                        " alias qzvideo");
  // 10 mm from the element's right edge.
  EXPECT_EQ(log[6].substr(0, 26), "put qzvideo Window at 151 ");
  // An element that is not there: the current window.
  CloseVideo();
  ClearLog();
  Video({" " + video_, "7Haupt.Fehlt", "I"});
  ASSERT_GE(Log().size(), 4u);
  EXPECT_EQ(Log()[1], "open \"" + video_ + "\" style child parent " + Handle() + " alias qzvideo");
}

TEST_F(VideoCommand, AnimationsAreKeptByKeyAndReadAndChanged) {
  AviLayout layout;
  layout.width = 8;
  layout.height = 4;
  layout.palette = {0xFFFFFF, 0x0000FF};
  layout.frames = {std::string(32, '\x01'), std::string(32, '\x00')};
  const std::string clip = tree_.Write("spin.avi", MakeAvi(layout));
  const std::string module = tree_.Write("clips.dll", MakeModule({{150, MakeAvi(layout)}}));
  Answer({"Ignorieren", "Ignorieren", "Ignorieren", "Ignorieren"});
  Video({" " + clip, "N", "X10", "Y5"});
  Video({" " + module + ",150", "N", "Z"});
  ASSERT_EQ(MediaObjectTable().gMediaObjects.size(), 2u);
  EXPECT_TRUE(Dialogs().empty());
  const clAnimation* file = FindMediaObject(clip);
  ASSERT_TRUE(file && file->View());
  EXPECT_EQ(file->View()->parentWidget(), view_->Form().Widget());
  EXPECT_TRUE(file->View()->Playing());
  // 10 mm and 5 mm; the element reaches the window's bottom-right corner.
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.X(" + clip + ")]"), "10.05");
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.Y(" + clip + ")]"), "5.03");
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.BREITE(" + clip + ")]"), "89.96");
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.TRANSPARENT(" + clip + ")]"), "True");
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.X(nothing.avi)]"), "");

  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.PAUSE(" + clip + ")", "1");
  EXPECT_FALSE(FindMediaObject(clip)->View()->Playing());
  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.PAUSE(" + clip + ")", "0");
  EXPECT_TRUE(FindMediaObject(clip)->View()->Playing());
  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.X(" + clip + ")", "20");
  EXPECT_EQ(FindMediaObject(clip)->View()->x(), 76);
  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.TRANSPARENT(" + clip + ")", "0");
  EXPECT_EQ(Read("[Qz.VIDEO.ANIMATION.TRANSPARENT(" + clip + ")]"), "False");
  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.STOP(" + clip + ")", "1");
  EXPECT_FALSE(FindMediaObject(clip));
  // Keys nothing was kept under change nothing.
  CurrentScript().Variables->SetVar("VIDEO.ANIMATION.PAUSE(nothing.avi)", "1");
  Video({" nothing.avi", "N", "O"});
  EXPECT_EQ(MediaObjectTable().gMediaObjects.size(), 1u);
  Video({" ", "N", "O"});
  EXPECT_TRUE(MediaObjectTable().gMediaObjects.empty());
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(VideoCommand, AnimationFailuresAreReportedAndNothingIsKept) {
  const std::string notModule = tree_.Write("plain.dll", "just text");
  const std::string module = tree_.Write("empty.dll", MakeModule({{1, "x"}}));
  const std::string broken = tree_.Write("broken.avi", "RIFF\x04\x00\x00\x00" "AVI ");
  struct Case {
    const char* name;
    std::string key;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no PE file", notModule + ",3", "Animations-Bibliothek " + notModule + " konnte nicht geladen werden"},
      {"missing library", tree_.Path("none.dll") + ",3",
       "Animations-Bibliothek " + tree_.Path("none.dll") + " konnte nicht geladen werden"},
      {"absent number", module + ",3", "Animation 3 konnte nicht geladen werden"},
      {"not a clip", module + ",1", "Animation 1 konnte nicht geladen werden"},
      {"corrupt file", broken, "Animation " + broken + " konnte nicht geladen werden"},
      {"missing file", tree_.Path("gone.avi"), "Animation " + tree_.Path("gone.avi") + " konnte nicht geladen werden"},
  };
  for (const Case& c : cases) {
    Answer({"Ignorieren"});
    Video({" " + c.key, "N"});
    ASSERT_EQ(Dialogs().size(), 1u) << c.name;
    EXPECT_EQ(Dialogs()[0].text, c.text) << c.name;
    EXPECT_EQ(Dialogs()[0].title, "Fehler") << c.name;
    EXPECT_TRUE(MediaObjectTable().gMediaObjects.empty()) << c.name;
  }
  // A number alone names a clip of the program itself, which has none.
  Answer({"Ignorieren", "Ignorieren"});
  Video({" ,4", "N"});
  Video({" x;4", "N"});
  ASSERT_EQ(Dialogs().size(), 2u);
  EXPECT_EQ(Dialogs()[0].text, "Animation 4 konnte nicht geladen werden");
  EXPECT_EQ(Dialogs()[1].text, "Animations-Bibliothek x konnte nicht geladen werden");
  EXPECT_TRUE(MediaObjectTable().gMediaObjects.empty());
}

}  // namespace
}  // namespace qz::test
