// The sound command on the fake backend: the order of its options, the aliases
// it uses, the strings it sends, the beeps, and the MIDI messages it makes.
#include "media/sound/sound_cmd.h"
#include "model/catalog/prop_bag.h"
#include "model/script/script_context.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "support/media_fixture.h"

namespace qz::test {
namespace {

class SoundCmdTest : public MediaTest {
 protected:
  // Runs one line of the sound command: options as "name+value" texts.
  static void Sound(const std::vector<std::string>& options) {
    clScriptLine line;
    for (const std::string& option : options)
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    SoundCmd(line);
  }
};

struct LogCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> log;
};

TEST_F(SoundCmdTest, OptionsActInStoredOrder) {
  const std::string ogg = MakeFile("tune.ogg");
  const std::string open = "open \"" + ogg + "\" alias ";
  const std::vector<LogCase> cases = {
      {"I then U", {"I2", "U"}, {"status qzsound2 ready"}},
      {"U then I", {"U", "I2"}, {"status qzsound ready"}},
      {"C", {"C"}, {"status qzsound ready"}},
      {"beep ends the line", {"BE", " " + ogg, "F"}, {"MessageBeep 48"}},
      {"beep types", {"BA"}, {"MessageBeep 64"}},
      {"hand", {"BH"}, {"MessageBeep 16"}},
      {"question", {"BQ"}, {"MessageBeep 32"}},
      {"case-sensitive", {"Bq"}, {"MessageBeep 0"}},
      {"no F plays nothing", {" " + ogg}, {}},
      {"missing file beeps", {" " + dir_.filePath("none").toStdString(), "F"}, {"MessageBeep 0"}},
      {"bad alias is never asked", {"Ia b", "U"}, {}},
      {"a quote in the name never reaches a command",
       {" " + MakeFile("a\"b.ogg"), "F"},
       {"MessageBeep 0"}},
      {"play async",
       {" " + ogg, "F"},
       {"status qzsound ready", open + "qzsound", "capability qzsound can play",
        "set qzsound time format milliseconds", "play qzsound notify"}},
      {"loop",
       {" " + ogg, "S", "Ix"},
       {"status qzsoundx ready", open + "qzsoundx", "capability qzsoundx can play",
        "set qzsoundx time format milliseconds", "play qzsoundx repeat notify"}},
      {"P closes the open alias", {"P"}, {"status qzsound ready", "close qzsound"}},
      {"P on a closed alias", {"P"}, {"status qzsound ready"}},
  };
  for (const LogCase& c : cases) {
    ClearLogs();
    Sound(c.options);
    EXPECT_EQ(MediaLog(), c.log) << c.name;
  }
  std::string answer;
  MediaSys().Interpreter().Send("close all", answer, false);
}

TEST_F(SoundCmdTest, OptionHCountsUpAcrossLines) {
  const std::string ogg = MakeFile("h.ogg");
  for (const char* alias : {"qzsound1", "qzsound2"}) {
    ClearLogs();
    Sound({" " + ogg, "H", "F"});
    const auto log = MediaLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "open \"" + ogg + "\" alias " + alias);
  }
}

TEST_F(SoundCmdTest, WaitAfterLoopClearsTheLoopAndBlocks) {
  const std::string ogg = MakeFile("w.ogg");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"S", "W"}, "play qzsound wait notify"},
      {{"W", "S"}, "play qzsound wait notify"},
  };
  for (const auto& [options, play] : cases) {
    ClearLogs();
    notes_.clear();
    std::vector<std::string> line = {" " + ogg};
    line.insert(line.end(), options.begin(), options.end());
    Sound(line);
    EXPECT_EQ(MediaLog().back(), play);
    // The line returned after the end: the notification is already there.
    EXPECT_EQ(notes_, std::vector<int>{1});
  }
}

TEST_F(SoundCmdTest, WaveFilesThroughTheAliasWithM) {
  const std::string wav = MakeFile("m.wav");
  Sound({" " + wav, "M", "F"});
  EXPECT_EQ(MediaLog().back(), "play qzsound notify");
  WaitForNotes(1);
  EXPECT_EQ(notes_, std::vector<int>{1});
  ClearLogs();
  Sound({" " + wav, "F"});
  // Without M the simple sound call plays it; the open alias is closed first.
  EXPECT_EQ(MediaLog(), (std::vector<std::string>{"status qzsound ready", "close qzsound"}));
  EXPECT_TRUE(MediaSys().Backend().WavePlaying());
  Sound({"P"});
  EXPECT_FALSE(MediaSys().Backend().WavePlaying());
}

TEST_F(SoundCmdTest, CatalogSoundsPlayFromMemoryAndUnknownOnesStaySilent) {
  auto& catalog = CurrentScript().cPicCatalog;
  if (!catalog) catalog = std::make_shared<clPropBag>();
  ASSERT_TRUE(catalog->AddBinary("ding", MakeFile("ding.wav")));
  Sound({" %ding%", "F"});
  EXPECT_TRUE(MediaSys().Backend().WavePlaying());
  EXPECT_EQ(MediaSys().soundBuffer.substr(0, 4), "RIFF");
  Sound({"P"});
  EXPECT_FALSE(MediaSys().Backend().WavePlaying());
  EXPECT_TRUE(MediaSys().soundBuffer.empty());
  ClearLogs();
  Sound({" %nichtda%", "F"});
  EXPECT_FALSE(MediaSys().Backend().WavePlaying());
  EXPECT_EQ(MediaLog(), std::vector<std::string>{});
}

struct MidiCase {
  const char* name;
  std::vector<std::string> options;
  std::vector<uint32_t> messages;
};

uint32_t Msg(uint32_t status, uint32_t data1, uint32_t data2) {
  return status + data1 * 256 + data2 * 65536;
}

TEST_F(SoundCmdTest, MidiNotesAndProgramsOnChannel14) {
  const std::vector<MidiCase> cases = {
      {"volume before note", {"V50", "N60"}, {Msg(157, 60, 90)}},
      {"note before volume", {"N60", "V50"}, {Msg(157, 60, 127)}},
      {"note 0 ends the last", {"N60", "N0", "N0"}, {Msg(157, 60, 127), Msg(157, 60, 0), Msg(157, 60, 0)}},
      {"note too high", {"N200"}, {Msg(157, 127, 127)}},
      {"negative note ends", {"N-100000"}, {Msg(157, 127, 0)}},
      {"huge volume", {"V100000", "N1"}, {Msg(157, 1, 127)}},
      {"negative volume", {"V-100000", "N2"}, {Msg(157, 2, 0)}},
      {"program", {"T5"}, {Msg(205, 5, 0)}},
      {"program 300 clamped", {"T300"}, {Msg(205, 127, 0)}},
      {"program -1 clamped", {"T-1"}, {Msg(205, 0, 0)}},
      {"expression", {"T2*3+0.5"}, {Msg(205, 6, 0)}},
  };
  for (const MidiCase& c : cases) {
    ClearLogs();
    Sound(c.options);
    std::vector<std::string> expected;
    for (uint32_t message : c.messages) expected.push_back(std::to_string(message));
    EXPECT_EQ(MidiLog(), expected) << c.name;
  }
}

TEST_F(SoundCmdTest, StopAllMediaClosesEverything) {
  const std::string ogg = MakeFile("s.ogg");
  Sound({" " + ogg, "I1", "F"});
  Sound({"N60"});
  ASSERT_TRUE(MediaSys().Midi().Ready());
  StopAllMedia();
  EXPECT_FALSE(MediaSys().Midi().Ready());
  EXPECT_EQ(MediaLog().back(), "close all");
  EXPECT_FALSE(MciAliasReady("qzsound1"));
}

}  // namespace
}  // namespace qz::test
