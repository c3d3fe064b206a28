// The SOUND and VIDEO values as a script reads and writes them, on the fake
// backend and the fake mixer, with a German decimal comma; and the MULTIMEDIA
// keyword, which sends any command string and keeps the answer and the text.
#include <QLocale>

#include "commands/keywords/single_keywords.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "support/media_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

class MediaPropsTest : public MediaTest {
 protected:
  MediaPropsTest() {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    RegisterSysVars();
    RegisterWindowSysVars();
    RegisterKeywords();
    RegisterMedia();
    MediaSys().mixer = MakeFakeMixer({0, 65535});
  }
  ~MediaPropsTest() override { SetDefaultLocale(previous_); }

  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  static void Send(const std::string& command) {
    std::string answer;
    ASSERT_EQ(MediaSys().Interpreter().Send(command, answer, true), 0) << command;
  }

 private:
  QLocale previous_;
};

TEST_F(MediaPropsTest, ReadsTheStateOfAnAlias) {
  Send("open \"" + MakeFile("three.ogg") + "\" alias qzsound3");
  Send("seek qzsound3 to 1250");
  Send("setaudio qzsound3 volume to 455");
  EXPECT_EQ(Read("[Qz.SOUND(3).STATUS]"), "stopped");
  EXPECT_EQ(Read("[Qz.SOUND(3).L\xC4UFT]"), "0");
  EXPECT_EQ(Read("[Qz.SOUND(3).POSITION]"), "1,25");
  EXPECT_EQ(Read("[Qz.SOUND(3).SPIELDAUER]"), "2");
  EXPECT_EQ(Read("[Qz.SOUND(3).LAUTST\xC4RKE]"), "45,5");
  EXPECT_EQ(Read("[Qz.SOUND(3).TIME FORMAT]"), "milliseconds");
  Send("play qzsound3");
  EXPECT_EQ(Read("[Qz.SOUND(3).L\xC4UFT]"), "1");
  EXPECT_EQ(Read("[Qz.SOUND(3).STATUS]"), "playing");
  WaitForNotes(1, 1200);
  EXPECT_EQ(Read("[Qz.SOUND(3).L\xC4UFT]"), "0");
  // A closed alias.
  EXPECT_EQ(Read("[Qz.SOUND(7).STATUS]"), "");
  EXPECT_EQ(Read("[Qz.SOUND(7).POSITION]"), "0");
}

TEST_F(MediaPropsTest, WritesSeekInWholeMillisecondsAndPlayOn) {
  Send("open \"" + MakeFile("p.ogg") + "\" alias qzsound");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1,5", "seek qzsound to 1500"}, {"0,0004", "seek qzsound to 0"}, {"1,2345", "seek qzsound to 1234"}};
  for (const auto& [value, seek] : cases) {
    ClearLogs();
    Write("SOUND.POSITION", value);
    const auto log = MediaLog();
    ASSERT_EQ(log.size(), 3u) << value;
    EXPECT_EQ(log[1], seek);
    EXPECT_EQ(log[2], "play qzsound");
  }
  ClearLogs();
  Write("SOUND.LAUTST\xC4RKE", "40");
  EXPECT_EQ(MediaLog().back(), "setaudio qzsound volume to 400");
  EXPECT_EQ(Read("[Qz.SOUND.LAUTST\xC4RKE]"), "40");
  ClearLogs();
  Write("SOUND(9).POSITION", "1");
  EXPECT_EQ(MediaLog(), std::vector<std::string>{"status qzsound9 ready"});
}

TEST_F(MediaPropsTest, MasterVolumeThroughTheMixer) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"SOUND.MASTERLAUTST\xC4RKE(0)", "150", "100"},
      {"SOUND.MASTERLAUTST\xC4RKE(0)", "33", "33"},
      {"SOUND.MASTERLAUTST\xC4RKE(5)", "70", "70"},
  };
  for (const auto& [name, value, read] : cases) {
    Write(name, value);
    const std::string line = name.substr(name.find('('));
    EXPECT_EQ(Read("[Qz.SOUND.MASTERLAUTST\xC4RKE" + line + "]"), read) << name;
  }
  EXPECT_EQ(Read("[Qz.SOUND.MASTERLAUTST\xC4RKE(-4)]"), "33");
  EXPECT_EQ(Read("[Qz.SOUND.MASTERLAUTST\xC4RKE(0;1)]"), "");
  // Written only through SOUND.
  Write("VIDEO.MASTERLAUTST\xC4RKE(0)", "10");
  EXPECT_EQ(Read("[Qz.VIDEO.MASTERLAUTST\xC4RKE(0)]"), "33");
}

TEST_F(MediaPropsTest, MultimediaKeywordKeepsAnswerAndText) {
  const std::string file = MakeFile("k.ogg");
  struct Case {
    std::string command;
    std::string result;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"open \"" + file + "\" alias k", "", "Der Befehl wurde ausgef\xFChrt."},
      {"status k length", "2000", "Der Befehl wurde ausgef\xFChrt."},
      {"dance k", "", "Der Befehl ist unbekannt."},
      {"close k", "", "Der Befehl wurde ausgef\xFChrt."},
  };
  for (const Case& c : cases) {
    Write("MULTIMEDIA", c.command);
    EXPECT_EQ(Read("[MULTIMEDIA]"), c.result) << c.command;
    EXPECT_EQ(Read("[MULTIMEDIAFEHLER]"), c.error) << c.command;
  }
  EXPECT_EQ(notes_, std::vector<int>{});
}

}  // namespace
}  // namespace qz::test
