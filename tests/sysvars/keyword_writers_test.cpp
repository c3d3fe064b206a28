// The single keywords of the run time's own state as assignments reach them:
// ANTWORT, STANDARDOBJEKT, FENSTERNICHTSCHLIEßEN, PROGRAMMNICHTBEENDEN,
// CODE.BASE64CODE, HILFEDATEINAME, RNDSTART and MITTE.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/state/app_object.h"
#include "core/state/sys_state.h"
#include "core/writers/writer_table.h"
#include "model/codecs/code.h"
#include "model/script/run_state.h"
#include "platform/random_numbers.h"
#include "support/variable_fixture.h"
#include "sysvars/register_sysvars.h"
#include "sysvars/writer/mid_keyword.h"
#include "sysvars/writer/nested_assignment.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class KeywordWriters : public vartest::VariableTest {
 protected:
  void SetUp() override {
    VariableTest::SetUp();
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  void Assign(const std::string& name, const std::string& value) { Vars().SetVar(name, value); }
};

TEST_F(KeywordWriters, AntwortStoresTheAnswerOfABox) {
  const struct {
    const char* value;
    int16_t answer;
  } cases[] = {
      {"6", 6},    {"0", 0},   {"9", 7},   {"-1", 7},  {"99", 7},
      {"3abc", 3}, {"abc", 0}, {"2.5", 2}, {"3+1", 3}, {"70000", 42},  // 70000: no 16-bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    qz::Run().gMsgBoxResult = 42;
    Assign("Antwort", c.value);
    EXPECT_EQ(qz::Run().gMsgBoxResult, c.answer);
  }
  EXPECT_TRUE(Vars().Vars().empty());
}

TEST_F(KeywordWriters, StandardobjektPushesPopsAndResets) {
  const struct {
    const char* value;
    const char* list;
  } steps[] = {
      {"", ""},    {"Obj", "OBJ"},    {"b\xE4r", "OBJ\r\nB\xC4R"},
      {"", "OBJ"}, {"X", "OBJ\r\nX"}, {"reset", ""},
      {"", ""},    {"Obj", "OBJ"},    {"ReSeT", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.value);
    Assign("Standardobjekt", step.value);
    EXPECT_EQ(SysState().DefaultObjects, step.list);
  }
}

TEST_F(KeywordWriters, ThePushedObjectOwnsTheNamesThatBeginWithADot) {
  std::vector<std::string> written;
  RegisterCategoryWriter("DATEI", [&](const SysVarName& name, std::string& value, std::string&) {
    written.push_back(name.key + "=" + value);
  });
  Assign("Standardobjekt", "Datei");
  Assign(".Name", "a");
  Assign("Standardobjekt", "Anderes");
  Assign("Standardobjekt", "");
  Assign(".Name$", "b");
  EXPECT_EQ(written, (std::vector<std::string>{"DATEI.NAME=a", "DATEI.NAME=b"}));
}

TEST_F(KeywordWriters, FlagsForTheWindowClosingLogic) {
  const struct {
    const char* name;
    bool SysStateRecord::*flag;
  } keywords[] = {
      {"Fensternichtschlie\xDF"
       "en",
       &SysStateRecord::KeepWindowOpen},
      {"Programmnichtbeenden", &SysStateRecord::KeepProgramRunning},
  };
  for (const auto& keyword : keywords) {
    SCOPED_TRACE(keyword.name);
    for (const auto& [value, set] :
         {std::pair{"1", true}, std::pair{"0", false}, std::pair{"-1", true},
          std::pair{"2-2", false}, std::pair{"0.5", true}}) {
      Assign(keyword.name, value);
      EXPECT_EQ(SysState().*keyword.flag, set) << value;
    }
  }
}

TEST_F(KeywordWriters, TheBase64AlphabetAndTheHelpFile) {
  std::string reversed(gCode().CodeString().rbegin(), gCode().CodeString().rend());
  Assign("Code.Base64Code", reversed);
  EXPECT_EQ(gCode().CodeString(), reversed);
  Assign("Code.Base64Code", "zu kurz");
  EXPECT_EQ(gCode().CodeString().size(), 64u);
  EXPECT_NE(gCode().CodeString(), reversed);
  Assign("Qz.Code.Base64Code", reversed);
  EXPECT_EQ(gCode().CodeString(), reversed);

  Assign("Hilfedateiname", "/hilfe/Quazor.hlp");
  EXPECT_EQ(App().HelpFile, "/hilfe/Quazor.hlp");
  EXPECT_TRUE(Vars().Vars().empty());
}

TEST_F(KeywordWriters, RndstartRepeatsTheSequenceOfItsNumber) {
  const auto draw = [] {
    std::vector<double> numbers;
    for (int i = 0; i < 5; ++i) numbers.push_back(RandomFraction());
    return numbers;
  };
  Assign("Rndstart", "17");
  const std::vector<double> first = draw();
  Assign("Rndstart", "8+9");
  EXPECT_EQ(draw(), first);
  Assign("Rndstart", "18");
  EXPECT_NE(draw(), first);

  // 0 leaves the generator where it stands.
  Assign("Rndstart", "17");
  const double next = RandomFraction();
  Assign("Rndstart", "0");
  EXPECT_EQ(RandomFraction(), first[1]);
  EXPECT_EQ(next, first[0]);
}

struct MidCase {
  std::string text;
  int32_t start;
  int32_t length;
  std::string value;
  std::optional<std::string> result;
};

TEST(MidReplacedTest, OverwritesOrInsertsWithinTheText) {
  const std::vector<MidCase> cases = {
      {"ABCDE", 2, 0, "XY", "AXYDE"},
      {"ABCDE", 2, -1, "XY", "AXYBCDE"},
      {"ABCDE", -1, 0, "XY", "ABCDX"},
      {"ABCDE", -5, 0, "XY", "XYCDE"},
      {"ABCDE", 1, 1, "XY", "XBCDE"},
      {"ABCDE", 2, 9, "WXYZ", "AWXYZ"},
      {"ABCDE", 2, -2, "WXYZ", "AWXYE"},
      {"ABCDE", 2, -4, "WXYZ", "AWCDE"},
      {"ABCDE", 2, -5, "XY", "ABCDE"},
      {"ABCDE", 5, 0, "XY", "ABCDX"},
      {"ABCDE", 1, -1, "XY", "XYABCDE"},
      {"ABCDE", 6, -1, "XY", "ABCDEXY"},
      {"ABCDE", 99, -1, "XY", "ABCDEXY"},
      {"", 1, -1, "XY", "XY"},
      {"ABCDE", 3, 0, "", "ABCDE"},
      // Nothing: the start before the text, beyond it for an overwrite, a
      // negative counted length.
      {"ABCDE", 0, 0, "XY", std::nullopt},
      {"ABCDE", 0, -1, "XY", std::nullopt},
      {"ABCDE", -6, 0, "XY", std::nullopt},
      {"ABCDE", 6, 0, "XY", std::nullopt},
      {"ABCDE", 2, -6, "XY", std::nullopt},
      {"", 1, 0, "XY", std::nullopt},
      {"ABCDE", INT32_MIN, 0, "XY", std::nullopt},
      {"ABCDE", INT32_MAX, 0, "XY", std::nullopt},
      {"ABCDE", 2, INT32_MIN, "XY", std::nullopt},
      {"ABCDE", 2, INT32_MAX, "XY", "AXYDE"},
  };
  for (const MidCase& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.start) + ";" + std::to_string(c.length));
    EXPECT_EQ(MidReplaced(c.text, c.start, c.length, c.value), c.result);
  }
}

TEST_F(KeywordWriters, MitteChangesTheVariableItNames) {
  const struct {
    const char* name;
    const char* value;
    const char* result;
  } cases[] = {
      {"Mitte 2;0;Wort", "XY", "AXYDE"},          {"Mitte 2;-1;Wort", "XY", "AXYBCDE"},
      {"Mitte -1;0;Wort", "XY", "ABCDX"},         {"Mitte 1+1 ; 0 ; Wort", "XY", "AXYDE"},
      {"Mitte 2,0,Wort", "XY", "AXYDE"},          {"Mitte(x) 2;0;wort", "XY", "AXYDE"},
      {"Mitte 0;0;Wort", "XY", "ABCDE"},          {"Mitte 9;0;Wort", "XY", "ABCDE"},
      {"Mitte 3000000000;0;Wort", "XY", "ABCDE"}, {"Mitte", "XY", "ABCDE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Assign("Wort", "ABCDE");
    Assign(c.name, c.value);
    EXPECT_EQ(Vars().GetVar("Wort"), c.result);
  }
  EXPECT_EQ(Vars().Vars().size(), 1u);
}

TEST_F(KeywordWriters, MitteWritesBackThroughTheWriter) {
  qz::Run().gMsgBoxResult = 0;
  Assign("Mitte 1;-1;Antwort", "5");
  EXPECT_EQ(qz::Run().gMsgBoxResult, 5);
  EXPECT_TRUE(Vars().Vars().empty());
}

TEST_F(KeywordWriters, NestedMitteStopsAtItsLimitInsteadOfExhaustingTheStack) {
  const auto nested = [](int depth) {
    std::string name;
    for (int i = 0; i < depth; ++i) name += "Mitte 1;-1;";
    return name + "Ziel";
  };
  Assign(nested(kMaxNestedAssignments), "a");
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
  Assign(nested(kMaxNestedAssignments + 1), "b");
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
  Assign(nested(6000), "c");  // a name of 64 KiB
  EXPECT_EQ(Vars().GetVar("Ziel"), "a");
}

}  // namespace
}  // namespace qz
