// Conditions: text comparisons with every operator, and the options of a line's
// condition (expression, comparison, emptiness, file existence, Yes/No question,
// negation).
#include "core/expressions/conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/dialogs/dialogs.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

struct Comparison {
  const char* text;
  bool expected;
};

class CompareConditionTest : public ::testing::TestWithParam<Comparison> {};

TEST_P(CompareConditionTest, ComparesTheUpperCasedSidesAroundTheFirstOperator) {
  EXPECT_EQ(CompareCondition(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Operators, CompareConditionTest,
    ::testing::Values(
        Comparison{"abc=ABC", true}, Comparison{" abc = abd ", false}, Comparison{"a<=b", true},
        Comparison{"b<=b", true}, Comparison{"c<=b", false}, Comparison{"b>=c", false},
        Comparison{"c >= c", true}, Comparison{"a<>A", false}, Comparison{"a<>b", true},
        Comparison{"a <> \"b\"", true}, Comparison{"b <> \"b\"", false}, Comparison{"10<9", true},
        Comparison{"a<b", true}, Comparison{"b>a", true}, Comparison{"a>b", false},
        // "=" wins over "<" even when it comes later and stands apart.
        Comparison{"x=a<b", false}, Comparison{"A<B=a<b", true}, Comparison{"*x#?*", true},
        Comparison{"brief.txt#*.TXT", true}, Comparison{"brief.doc#*.txt", false},
        Comparison{"a1#A#", true}, Comparison{"name=\"Anna\"", false},
        Comparison{"anna=\"Anna\"", true}, Comparison{"ohne Operator", false},
        Comparison{"", false}, Comparison{"=", true}, Comparison{"<", false}));

// The characters 0x80-0x9F of Windows-1252 stand for codes far above 0xFF.
INSTANTIATE_TEST_SUITE_P(
    CharacterCodes, CompareConditionTest,
    ::testing::Values(Comparison{"\x80>\xC4", true}, Comparison{"\x80<\xC4", false},
                      Comparison{"\xC4<=\x80", true}, Comparison{"\x80>=\xC4", true},
                      Comparison{"\x80>\xFF", true},  // both sides upper-cased: \xFF is \x9F
                      Comparison{"\x8C>\xF6", true}, Comparison{"\x8A<\xDF", false},
                      Comparison{"\x9F<\x80", true}, Comparison{"a\x80<a\x81", false},
                      Comparison{"\x80=\x80", true},
                      Comparison{"\x80<\x80"
                                 "a",
                                 true}));

// The line is built with the options the case names; the text is passed as the
// caller would pass the expanded main parameter.
struct LineCase {
  std::vector<std::string> options;
  const char* text;
  bool expected;
};

using Conditions = RunFixture;

class CheckConditionTest : public RunFixture, public ::testing::WithParamInterface<LineCase> {};

clScriptLine LineWith(const std::vector<std::string>& options) {
  clScriptLine line;
  line.Command = 29;
  for (const std::string& option : options) line.SetOption(option.substr(0, 1), option.substr(1));
  return line;
}

TEST_P(CheckConditionTest, EvaluatesTheTextAsTheOptionsAsk) {
  const LineCase& c = GetParam();
  EXPECT_EQ(CheckCondition(LineWith(c.options), c.text), c.expected);
  EXPECT_TRUE(Dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CheckConditionTest,
    ::testing::Values(LineCase{{}, "0", true}, LineCase{{" 0"}, "0", false},
                      LineCase{{" 1+1"}, "1+1", true}, LineCase{{" x"}, "", true},
                      LineCase{{" x", "T"}, "", true}, LineCase{{" x", "T"}, "a", false},
                      LineCase{{" x", "T", "F"}, "", false}, LineCase{{" x", "F"}, "", true},
                      LineCase{{" x", "F"}, "0", true}, LineCase{{" x", "F"}, "2", false},
                      LineCase{{" x", "X"}, "10<9", true}, LineCase{{" x"}, "10<9", false},
                      LineCase{{" x", "X", "F"}, "a=a", false}));

// A condition line holding only its main parameter is calculated from the
// parameter's prepared form; any other line checks its expanded text. Either
// way a line gives what the check of its expanded text gives, on its first and
// its later passes, and leaves the same pending error.
TEST_F(Conditions, ALineGivesWhatTheCheckOfItsExpandedTextGivesOnEveryPass) {
  const std::vector<std::vector<std::string>> lines = {{" [j]>500"},
                                                       {" [j]>[k]"},
                                                       {" [j]"},
                                                       {" [j]=501"},
                                                       {" [k]-500"},
                                                       {" [j]/2"},
                                                       {" [j] > 500"},
                                                       {" [s]"},
                                                       {" [s]>1"},
                                                       {" [none]"},
                                                       {" "},
                                                       {"T[j]"},
                                                       {" [j]>500", "T"},
                                                       {" [j]>500", "F"},
                                                       {"T", " [j]>500"},
                                                       {" [j]>500", "Z"},
                                                       {"F", " [k]"},
                                                       {" [j]<500", "X"},
                                                       {" 0", "F"},
                                                       {"A1", " [j]>500"}};
  const std::vector<std::pair<std::string, std::string>> values = {
      {"501", "500"}, {"500", "501"}, {"0", "-1"}, {"abc", "2"}, {"", "007"}};
  for (const auto& [j, k] : values) {
    CurrentScript().Variables->SetVar("j", j, true);
    CurrentScript().Variables->SetVar("k", k, true);
    CurrentScript().Variables->SetVar("s", "x" + j, true);
    for (const std::vector<std::string>& options : lines) {
      const clScriptLine line = LineWith(options);
      std::string shown;
      for (const std::string& option : options) shown += "|" + option;
      SCOPED_TRACE(shown + " with j=\"" + j + "\" k=\"" + k + "\"");
      // As the run loop runs a line: a fault becomes the pending error
      // (-1: no answer).
      auto checked = [](auto check) {
        qz::Run().gError = {7, "vorher"};
        int answer = -1;
        try {
          Guarded([&] { answer = check() ? 1 : 0; });
        } catch (const ProgramEnded& end) {
          answer = 100 + end.exitCode;
        }
        return answer;
      };
      const int expected = checked([&] { return CheckCondition(line, line.GetOption(" ", true)); });
      const PendingError expectedError = qz::Run().gError;
      for (int pass = 1; pass <= 3; ++pass) {
        EXPECT_EQ(checked([&] { return CheckLineCondition(line); }), expected) << "pass " << pass;
        EXPECT_EQ(qz::Run().gError.number, expectedError.number) << "pass " << pass;
        EXPECT_EQ(qz::Run().gError.text, expectedError.text) << "pass " << pass;
      }
    }
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Conditions, AnExistingFileOrFolderMakesOptionETrue) {
  tree_.Write("da/datei.txt", "x");
  const clScriptLine line = LineWith({" x", "E"});
  EXPECT_TRUE(CheckCondition(line, tree_.Path("da/datei.txt")));
  EXPECT_TRUE(CheckCondition(line, tree_.Path("da")));
  EXPECT_FALSE(CheckCondition(line, tree_.Path("da/fehlt.txt")));
  EXPECT_TRUE(CheckCondition(LineWith({" x", "E", "F"}), tree_.Path("da/fehlt.txt")));
}

TEST_F(Conditions, AQuestionAsksWithTheTitleBeforeTheColon) {
  Answer({"Ja", "Nein"});
  EXPECT_TRUE(CheckCondition(LineWith({" x", "J"}), "Speichern:Jetzt\xB6speichern?"));
  EXPECT_TRUE(CheckCondition(LineWith({" x", "N", "C"}), "Weiter?"));
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Speichern");
  EXPECT_EQ(boxes[0].text, "Jetzt\r\nspeichern?");
  EXPECT_EQ(boxes[0].buttons, "Ja|Nein|Abbrechen");
  EXPECT_EQ(boxes[1].title, "Frage");
  EXPECT_EQ(boxes[1].buttons, "Ja|Nein");
}

TEST_F(Conditions, AQuestionWithoutTextTestsTheAnswerOfTheLastBox) {
  qz::Run().gMsgBoxResult = mb::kAnswerNo;
  EXPECT_FALSE(CheckCondition(LineWith({" x", "J"}), ""));
  EXPECT_TRUE(CheckCondition(LineWith({" x", "N"}), ""));
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Conditions, CancelInTheQuestionStopsTheRunAndIsFalseEvenNegated) {
  Answer({"Abbrechen"});
  EXPECT_FALSE(CheckCondition(LineWith({" x", "N", "F"}), "Weiter?"));
  EXPECT_TRUE(qz::Run().gStop);
}

}  // namespace
}  // namespace qz::test
