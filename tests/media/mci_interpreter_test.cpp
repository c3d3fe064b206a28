// The command-string interpreter on the fake backend: the words, the answers and
// codes of command sequences, and the notifications of plays that end, are
// superseded, aborted or broken.
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "media/mci/mci_errors.h"
#include "media/mci/mci_tokens.h"
#include "support/media_fixture.h"

namespace qz::test {
namespace {

struct WordsCase {
  std::string command;
  bool valid;
  std::vector<std::string> words;
};

TEST(MciWords, SplitsQuotedNamesAsOneWordAndRefusesSmuggledQuotes) {
  const std::vector<WordsCase> cases = {
      {"play a from 10", true, {"play", "a", "from", "10"}},
      {"open \"/tmp/a b.ogg\" alias x", true, {"open", "/tmp/a b.ogg", "alias", "x"}},
      {"  status\tx   mode ", true, {"status", "x", "mode"}},
      {"", true, {}},
      {"open \"a.ogg alias x", false, {}},
      {"open a\"b alias x", false, {}},
      {"open \"a\"b alias x", false, {}},
      {std::string("open a\0b alias x", 16), false, {}},
  };
  for (const WordsCase& c : cases) {
    const auto words = SplitMciWords(c.command);
    ASSERT_EQ(words.has_value(), c.valid) << c.command;
    if (words) {
      EXPECT_EQ(*words, c.words) << c.command;
    }
  }
}

TEST(MciWords, AliasesAreLettersDigitsAndUnderscore) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"qzsound", true}, {"qzsound_2", true}, {"", false}, {"a b", false},
      {"a\"", false},    {"x;y", false},      {"\xE4", false}};
  for (const auto& [alias, valid] : cases) EXPECT_EQ(IsValidAlias(alias), valid) << alias;
  EXPECT_EQ(QuotedMciName("a b.ogg"), "\"a b.ogg\"");
  EXPECT_EQ(QuotedMciName("a\"b"), "");
  EXPECT_EQ(QuotedMciName(std::string("a\0b", 3)), "");
}

// A command and what it must give.
struct Step {
  std::string command;
  int32_t code;
  std::string answer;
};

class MciInterpreterTest : public MediaTest {
 protected:
  void Expect(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      std::string answer = "stale";
      const int32_t code = MediaSys().Interpreter().Send(step.command, answer, true);
      EXPECT_EQ(code, step.code) << step.command;
      EXPECT_EQ(answer, step.answer) << step.command;
    }
  }
  std::string Open(const std::string& file, const std::string& alias) {
    return "open \"" + MakeFile(file) + "\" alias " + alias;
  }
};

TEST_F(MciInterpreterTest, CommandsAnswerAsTheDeviceStands) {
  Expect({
      {Open("a.ogg", "snd"), mcierr::kOk, ""},
      {Open("b.ogg", "SND"), mcierr::kDuplicateAlias, ""},
      {"status snd ready", mcierr::kOk, "true"},
      {"status SND mode", mcierr::kOk, "stopped"},
      {"status snd length", mcierr::kOk, "2000"},
      {"status snd position", mcierr::kOk, "0"},
      {"set snd time format milliseconds", mcierr::kOk, ""},
      {"set snd time format frames", mcierr::kUnsupported, ""},
      {"capability snd can play", mcierr::kOk, "true"},
      {"capability snd has video", mcierr::kOk, "false"},
      {"setaudio snd volume to 500", mcierr::kOk, ""},
      {"status snd volume", mcierr::kOk, "500"},
      {"setaudio snd volume to 1001", mcierr::kOutOfRange, ""},
      {"seek snd to 1500", mcierr::kOk, ""},
      {"status snd position", mcierr::kOk, "1500"},
      {"seek snd to 2001", mcierr::kOutOfRange, ""},
      {"seek snd to -5", mcierr::kBadNumber, ""},
      {"play snd from 10 to 5", mcierr::kOutOfRange, ""},
      {"play snd from x", mcierr::kBadNumber, ""},
      {"play snd sideways", mcierr::kUnknownKeyword, ""},
      {"play snd", mcierr::kOk, ""},
      {"status snd mode", mcierr::kOk, "playing"},
      {"pause snd", mcierr::kOk, ""},
      {"status snd mode", mcierr::kOk, "paused"},
      {"resume snd", mcierr::kOk, ""},
      {"stop snd", mcierr::kOk, ""},
      {"status snd mode", mcierr::kOk, "stopped"},
      {"where snd source", mcierr::kUnsupported, ""},
      {"break snd on 27", mcierr::kOk, ""},
      {"break snd on 300", mcierr::kBadNumber, ""},
      {"fly snd", mcierr::kUnknownCommand, ""},
      {"close snd", mcierr::kOk, ""},
      {"status snd ready", mcierr::kInvalidDevice, ""},
      {"pause snd", mcierr::kInvalidDevice, ""},
      {Open("v.mp4", "vid"), mcierr::kOk, ""},
      {"where vid source", mcierr::kOk, "0 0 640 480"},
      {"put vid destination at 1 2 30 40", mcierr::kOk, ""},
      {"where vid destination", mcierr::kOk, "1 2 30 40"},
      {"window vid handle 1234", mcierr::kOk, ""},
      {"window vid state hide", mcierr::kOk, ""},
      {"capability vid has video", mcierr::kOk, "true"},
      {"close all", mcierr::kOk, ""},
      {"status vid ready", mcierr::kInvalidDevice, ""},
  });
}

TEST_F(MciInterpreterTest, OpenRefusesWhatCannotPlayAndBadNames) {
  Expect({
      {Open("notes.txt", "t"), mcierr::kCannotOpen, ""},
      {"open \"" + dir_.filePath("gone.ogg").toStdString() + "\" alias g", mcierr::kFileNotFound, ""},
      {Open("c.ogg", "bad-alias"), mcierr::kBadName, ""},
      {Open("d.ogg", "all"), mcierr::kBadName, ""},
      {"open \"" + MakeFile("e.ogg") + "\"", mcierr::kMissingParameter, ""},
      {"open \"a\" \"b\" alias x", mcierr::kUnknownKeyword, ""},
  });
  EXPECT_EQ(notes_, std::vector<int>{});
}

// A sequence of commands and the notifications it must bring, in order.
struct NotifyCase {
  const char* name;
  std::vector<std::string> commands;
  std::vector<int> notes;
};

TEST_F(MciInterpreterTest, PlaysNotifyTheirEndAndAreSupersededOrAborted) {
  const std::string open = Open("n.ogg", "n");
  const std::vector<NotifyCase> cases = {
      {"end", {"play n from 1900 notify"}, {1}},
      {"newer play", {"play n from 1000 notify", "play n from 1900 notify"}, {2, 1}},
      {"close", {"play n notify", "close n"}, {4}},
      {"stop", {"play n notify", "stop n"}, {4}},
      {"seek", {"play n notify", "seek n to 0"}, {4}},
      {"pause keeps it", {"play n from 1800 notify", "pause n", "resume n"}, {1}},
      {"no notify", {"play n from 1900"}, {}},
      {"open notify", {"close n", open + " notify"}, {1}},
  };
  for (const NotifyCase& c : cases) {
    std::string answer;
    MediaSys().Interpreter().Send("close all", answer, true);
    ASSERT_EQ(MediaSys().Interpreter().Send(open, answer, true), 0);
    notes_.clear();
    for (const std::string& command : c.commands) MediaSys().Interpreter().Send(command, answer, true);
    WaitForNotes(c.notes.size() + 1, c.notes.empty() ? 300 : 500);
    WaitForNotes(c.notes.size());
    EXPECT_EQ(notes_, c.notes) << c.name;
  }
}

TEST_F(MciInterpreterTest, WithoutAWindowNobodyIsTold) {
  std::string answer;
  ASSERT_EQ(MediaSys().Interpreter().Send(Open("q.ogg", "q"), answer, false), 0);
  MediaSys().Interpreter().Send("play q from 1950 notify", answer, false);
  WaitForNotes(1, 400);
  EXPECT_EQ(notes_, std::vector<int>{});
  MediaSys().Interpreter().Send("status q mode", answer, false);
  EXPECT_EQ(answer, "stopped");
}

TEST_F(MciInterpreterTest, RepeatPlaysOnUntilStopped) {
  std::string answer;
  ASSERT_EQ(MediaSys().Interpreter().Send(Open("r.ogg", "r"), answer, true), 0);
  MediaSys().Interpreter().Send("play r from 1950 repeat notify", answer, true);
  QTest::qWait(300);
  MediaSys().Interpreter().Send("status r mode", answer, true);
  EXPECT_EQ(answer, "playing");
  EXPECT_EQ(notes_, std::vector<int>{});
  MediaSys().Interpreter().Send("stop r", answer, true);
  EXPECT_EQ(notes_, std::vector<int>{4});
}

// What ends a blocking play: its end, a close from a timer, Escape with and
// without "break ... on 27". A play that something else must end starts at the
// clip's beginning, so that a busy machine does not let it reach its end first.
struct WaitCase {
  const char* name;
  bool breakOnEscape;
  bool pressEscape;
  bool closeMeanwhile;
  std::vector<int> notes;
  std::string modeAfter;
  const char* from = "1400";
};

TEST_F(MciInterpreterTest, BlockingPlayEndsAtItsEndOrWhenBrokenOrClosed) {
  const std::vector<WaitCase> cases = {
      {"end", false, false, false, {1}, "stopped"},
      {"escape broke", true, true, false, {4}, "stopped", "0"},
      {"escape dropped", false, true, false, {1}, "stopped"},
      {"closed", false, false, true, {4}, "", "0"},
  };
  QWidget target;
  target.show();
  for (const WaitCase& c : cases) {
    std::string answer;
    MediaSys().Interpreter().Send("close all", answer, true);
    ASSERT_EQ(MediaSys().Interpreter().Send(Open("w.ogg", "w"), answer, true), 0);
    if (c.breakOnEscape) MediaSys().Interpreter().Send("break w on 27", answer, true);
    notes_.clear();
    if (c.pressEscape) {
      QTimer::singleShot(100, [&target] {
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
      });
    }
    if (c.closeMeanwhile) {
      QTimer::singleShot(100, [] {
        std::string ignored;
        MediaSys().Interpreter().Send("close w", ignored, true);
      });
    }
    MediaSys().Interpreter().Send(std::string("play w from ") + c.from + " wait notify", answer,
                                  true);
    EXPECT_EQ(notes_, c.notes) << c.name;
    MediaSys().Interpreter().Send("status w mode", answer, true);
    EXPECT_EQ(answer, c.modeAfter) << c.name;
  }
}

TEST(MciErrors, EveryCodeHasAGermanText) {
  for (const int32_t code : {mcierr::kOk, mcierr::kInvalidDevice, mcierr::kUnknownCommand,
                             mcierr::kBadName, mcierr::kCannotOpen, mcierr::kFileNotFound}) {
    EXPECT_FALSE(mcierr::ErrorText(code).empty()) << code;
    EXPECT_EQ(mcierr::ErrorText(code).find("Unbekannter Multimedia-Fehler"), std::string::npos);
  }
  EXPECT_EQ(mcierr::ErrorText(9999), "Unbekannter Multimedia-Fehler (9999).");
}

}  // namespace
}  // namespace qz::test
