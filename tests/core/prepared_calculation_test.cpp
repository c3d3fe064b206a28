// The calculation of a prepared line against the textual evaluation of the
// expanded text: every form of expression, with variables holding numbers and
// texts that only look like numbers, must give the same value bit for bit, the
// same number text and the same pending error, whichever way it is worked out.
#include "core/substitution/prepared_calculation.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/expressions/expression.h"
#include "core/expressions/expression_steps.h"
#include "core/substitution/substitution.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "services/sysvar_service.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

// Expressions of every operator and function, with units, dates, hexadecimal
// numbers, signs, blanks, groups, quotes and overflows around the variables a,
// b and c.
const std::vector<std::string> kTemplates = {
    "[a]",
    "[a]+1",
    "[a]-1",
    "1-[a]",
    "[a]-[b]",
    "[a]+[b]",
    "[a]*[b]",
    "[a]/[b]",
    "[a]\\[b]",
    "[a]\xB0[b]",
    "[a]^[b]",
    "[a]^2",
    "2^[a]",
    "[a]-[b]^2",
    "[a]+[b]^2",
    "[a]&[b]",
    "[a]:[b]",
    "[a]_[b]",
    "[a]<[b]",
    "[a]<=[b]",
    "[a]<>[b]",
    "[a]>[b]",
    "[a]>=[b]",
    "[a]=[b]",
    "[a]![b]",
    "[a]#[b]",
    "[a]+[b]*[c]",
    "[a]*[b]+[c]",
    "[a]-[b]-[c]",
    "[a]/[b]/[c]",
    "[a]/[b]*[c]",
    "[a]*[b]/[c]",
    "[a]+[b]-[c]",
    "[a]-[b]+[c]",
    "[a]<[b]=[c]",
    "[a]=[b]<[c]",
    "[a]>=[b]>[c]",
    "[a]>[b]>=[c]",
    "[a]<>[b]>[c]",
    "[a]&[b]+[c]",
    "[a]^[b]^[c]",
    "[a]\\[b]\xB0[c]",
    "1/[a]",
    "[a]/0",
    "[a]\\0",
    "[a]\xB0"
    "0",
    "0/0+[a]",
    "[a]*1000000000*1000000000*1000000000",
    "99999999999999*99999999999999*[a]",
    "10^300*10^300+[a]",
    "[a]/3",
    "2/3*[a]",
    "[a]+0.5",
    "[a] + 1",
    " [a]+1",
    "[a]+1 ",
    "([a]+1)*2",
    "ABS([a])",
    "SQR([a])",
    "MAX([a];[b])",
    "[a]mm",
    "[a]+1inch",
    "&H10+[a]",
    "[a]+&H10",
    "\"x\"=[a]",
    "[a]=\"5\"",
    "-[a]",
    "[a]+-1",
    "[a]--1",
    "[a]*-[b]",
    "[a]2",
    "2[a]",
    "[a][b]",
    "[a]<>=[b]",
    "[a]=>[b]",
    "[a]==[b]",
    "[a]+",
    "+[a]",
    "1e3+[a]",
    "0x10+[a]",
    "[a]+[b]+[c]+[a]+[b]+[c]+[a]+[b]+[c]+1",
    "[a]*[b]-[c]*[a]/[b]+[c]\\[a]^[b]",
    "1.000,5+[a]",
    "[a]$",
    "[a\xA7"
    "0.00]+1",
    "[%HOME%]+1",
    "[a]+[undefined]",
    "[[b]]+1",
    "7",
    "2+3*4",
    "1000000000000000+[a]",
    "10000000",
    "7\\2-1",
    "1/0",
    "0/0",
    "10^300*10^300",
    "999999999999999*999999999999999",
    "1-2^2",
};

// `count` times the step, after the first.
std::string Chain(const std::string& first, const std::string& step, int count) {
  std::string chain = first;
  for (int i = 0; i < count; ++i) chain += step;
  return chain;
}

// Long chains of one operator, worked out from the left prefix by prefix: as
// long as the prepared form takes (32 operands) and longer.
const std::vector<std::string> kLongChains = {
    Chain("[a]", "+[b]+[c]", 15),
    Chain("[a]", "-[b]-1", 15),
    Chain("[a]", "*[b]", 31),
    Chain("[a]", "/[b]/[c]", 15),
    Chain("[a]", "-[b]*[c]-[a]*[b]", 8),
    Chain("[a]", "<[b]=[c]", 10),
    Chain("[a]", "=[b]", 31),
    Chain("[a]", "^[b]", 31),
    Chain("[a]", "\\[b]\xB0[c]", 12),
    Chain("[a]", "+1", 600),
    Chain("[a]", "-[b]", 600),
    Chain("1", "+1", 499) + "=[a]",
};

// Numbers and texts that look like numbers, or do not.
const std::vector<std::string> kValues = {
    "0",
    "1",
    "41",
    "-5",
    "-0",
    "007",
    "999999999999999",
    "1000000000000000",
    "2147483648",
    "-2147483648",
    "1e3",
    "0x10",
    " 5",
    "5 ",
    "1.000,5",
    "1,5",
    "2.5",
    "abc",
    "2*3",
    "",
    "&H10",
    "+5",
    "5-",
    "(2)",
    "[c]",
    "12 pixel",
    "24.12.2023",
    "10mm",
    "--3",
    "1E+15",
};

class PreparedCalculationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    std::string answers;
    for (int i = 0; i < 20000; ++i) answers += "Ignorieren\n";
    dialogs_.Answer(answers);
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  static void Set(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value, true);
  }

  // The text expanded and evaluated, and the prepared line calculated three
  // times (then from the prepared form, and a text without references from the
  // value it gave): the same bits, number text and pending error.
  static void ExpectSameAsText(const std::string& text, const std::string& trace) {
    SCOPED_TRACE(trace);
    qz::Run().gError.number = 99;
    const double textual = CalcExpr(SubstVars(text));
    const int32_t textualError = qz::Run().gError.number;
    clScriptLine line;
    line.SetOption(" ", text);
    for (int read = 0; read < 3; ++read) {
      qz::Run().gError.number = 99;
      const double prepared = CalcOption(line, 1);
      EXPECT_EQ(std::bit_cast<uint64_t>(prepared), std::bit_cast<uint64_t>(textual))
          << prepared << " instead of " << textual;
      EXPECT_EQ(FormatNumber(prepared), FormatNumber(textual));
      EXPECT_EQ(qz::Run().gError.number, textualError);
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previous_;
};

TEST_F(PreparedCalculationTest, EveryFormGivesWhatTheTextGives) {
  Set("c", "2");
  std::vector<std::string> forms = kTemplates;
  forms.insert(forms.end(), kLongChains.begin(), kLongChains.end());
  for (const std::string& text : forms) {
    for (const std::string& a : kValues) {
      for (const char* b : {"3", "-2", "0"}) {
        Set("a", a);
        Set("b", b);
        ExpectSameAsText(text, text + " with a=\"" + a + "\" b=\"" + b + "\"");
      }
    }
  }
}

// Variables whose texts begin with digits but are no whole number, in either
// place of every form.
TEST_F(PreparedCalculationTest, DigitsFollowedByOtherTextGiveWhatTheTextGives) {
  Set("c", "2");
  for (const std::string& text : kTemplates) {
    for (const char* digits : {"5abc", "1]", "3[c]", "12345678901234567", "0015"}) {
      for (const bool first : {true, false}) {
        Set("a", first ? digits : "3");
        Set("b", first ? "3" : digits);
        ExpectSameAsText(text, text + " with " + (first ? "a" : "b") + "=\"" + digits + "\"");
      }
    }
  }
}

TEST_F(PreparedCalculationTest, EveryValueInEveryPlaceOfTwoSlots) {
  for (const std::string text : {"[a]-[b]", "[a]^[b]", "[a]<=[b]", "[a]\\[b]", "[a]*[b]-[c]"}) {
    for (const std::string& a : kValues) {
      for (const std::string& b : kValues) {
        Set("a", a);
        Set("b", b);
        Set("c", b);
        ExpectSameAsText(text, text + " with a=\"" + a + "\" b=\"" + b + "\"");
      }
    }
  }
}

// On top of evaluations under way, near the bound of levels, a prepared line
// runs out of levels exactly where the text does: a chain takes one level and
// each operand of a stronger operator one more.
TEST_F(PreparedCalculationTest, NearTheBoundOfLevelsEveryFormGivesWhatTheTextGives) {
  Set("a", "7");
  Set("b", "3");
  Set("c", "2");
  const std::vector<std::string> forms = {"[a]",
                                          "[a]+1",
                                          "[a]+[b]*[c]",
                                          "[a]*[b]^[c]-1",
                                          Chain("[a]", "-[b]", 30),
                                          Chain("[a]", "-[b]*[c]^[a]", 10)};
  for (int underWay = kMaxLevels - 6; underWay <= kMaxLevels; ++underWay) {
    gActiveLevels = underWay;
    for (const std::string& text : forms) {
      ExpectSameAsText(text, text + " with levels under way: " + std::to_string(underWay));
    }
  }
  gActiveLevels = 0;
}

// The forms the prepared calculation takes are worked out without the text:
// the table above would pass as well if every line took the textual way.
TEST_F(PreparedCalculationTest, PlainNumbersAreCalculatedWithoutTheText) {
  Set("a", "41");
  Set("b", "-2");
  for (const std::string& text :
       {std::string("[a]"), std::string("[a]+1"), std::string("[a]*[b]"), std::string("[a]^[b]"),
        std::string("2+3*4"), std::string("[a]<>[b]"), Chain("[a]", "+[b]*[a]-1", 10)}) {
    clScriptLine line;
    line.SetOption(" ", text);
    const std::optional<double> direct = CalcPreparedDirectly(*line.PreparedOption(1));
    ASSERT_TRUE(direct.has_value()) << text;
    EXPECT_EQ(*direct, CalcExpr(SubstVars(text))) << text;
  }
  // Texts the evaluation reads differently, or reports, take the textual way.
  for (const std::string text : {"[a]-[b]^2", "[a]/0", "[a] + 1", "[a]mm", "ABS([a])"}) {
    clScriptLine line;
    line.SetOption(" ", text);
    EXPECT_FALSE(CalcPreparedDirectly(*line.PreparedOption(1)).has_value()) << text;
  }
}

// Numbers a calculation or a counter writes, kept beside their text: the text is
// the one FormatNumber writes, and every form reads the number as it reads that
// text. Between the writes the text is changed behind the number's back: by a
// text stored over it, an append, and a count that carries through its digits.
TEST_F(PreparedCalculationTest, ANumberKeptBesideItsTextGivesWhatTheTextGives) {
  const double kNumbers[] = {
      0,   -0.0, 1,    -1,         41, -5,  999999999999999, -999999999999999, 1e15,
      0.5, -2.5, 1e-5, 2147483648, 99, 998, 1.0 / 3};
  clVarContext& variables = *CurrentScript().Variables;
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  variables.SetNumber("a", -41);
  ASSERT_TRUE(variables.FindSimpleVar(VarKey("a"))->wholeInText);  // the number is kept
  auto expectEveryForm = [&](const std::string& trace) {
    for (const std::string& text : kTemplates) ExpectSameAsText(text, text + " with " + trace);
    for (const std::string& text : kLongChains) ExpectSameAsText(text, text + " with " + trace);
  };
  Set("c", "2");
  for (const double a : kNumbers) {
    for (const double b : {3.0, -2.0, 0.0}) {
      variables.SetNumber("a", a);
      variables.SetNumber("b", b);
      ASSERT_EQ(variables.GetVar("a"), FormatNumber(a));
      expectEveryForm("a=" + FormatNumber(a) + " b=" + FormatNumber(b));
    }
    // Counted on by one, then stored one more again: a carry through the digits.
    variables.AddToVar("a", 1);
    ASSERT_EQ(variables.GetVar("a"), FormatSum(a + 1));
    expectEveryForm("a counted on from " + FormatNumber(a));
    variables.SetNumber("a", a + 2);
    ASSERT_EQ(variables.GetVar("a"), FormatNumber(a + 2));
    expectEveryForm("a stored as " + FormatNumber(a + 2));
  }
  // Written over by texts: the number is no longer read.
  variables.SetNumber("a", 41);
  variables.AppendToVar("a", "5");
  EXPECT_EQ(variables.GetVar("a"), "415");
  expectEveryForm("a=41 with 5 appended");
  variables.SetNumber("a", 41);
  Set("a", "2*3");
  expectEveryForm("a=41 then 2*3");
  variables.SetNumber("a", 41);
  Set("a", "-0");
  expectEveryForm("a=41 then -0");
}

// A value that changes its kind from one read to the next is read as it stands
// each time: a number, a text, an expression, a long text, a number again.
TEST_F(PreparedCalculationTest, AValueChangingItsKindBetweenReads) {
  clScriptLine line;
  line.SetOption(" ", "[a]+1");
  const std::string longText(10 << 20, '7');
  for (const std::string& value : {std::string("41"), std::string("abc"), std::string("2*3"),
                                   longText, std::string("-8"), std::string("1,5")}) {
    Set("a", value);
    const double textual = CalcExpr(SubstVars("[a]+1"));
    EXPECT_EQ(std::bit_cast<uint64_t>(CalcOption(line, 1)), std::bit_cast<uint64_t>(textual))
        << value.substr(0, 20);
  }
}

// A line's calculation without references gives on later reads what it gave
// first, clearing the pending error as the evaluation does; a stand-in
// expansion and a stop request are heard as on the first read.
TEST_F(PreparedCalculationTest, ACalculationWithoutReferencesIsKnownAfterItsFirstRead) {
  clScriptLine line;
  line.SetOption(" ", "2+3*4");
  EXPECT_EQ(CalcOption(line, 1), 14);
  qz::Run().gError.number = 99;
  EXPECT_EQ(CalcOption(line, 1), 14);
  EXPECT_EQ(qz::Run().gError.number, 0);
  SetSubstitution([](const std::string&, bool, bool) { return std::string("5"); });
  const double standIn = CalcOption(line, 1);
  SetSubstitution({});
  EXPECT_EQ(standIn, 5);
  qz::Run().gStop = true;
  const double textual = CalcExpr("2+3*4");
  const double stopped = CalcOption(line, 1);
  qz::Run().gStop = false;
  EXPECT_EQ(stopped, textual);
  // One written as a division by zero is reported on every read.
  clScriptLine division;
  division.SetOption(" ", "1/0");
  CalcOption(division, 1);
  CalcOption(division, 1);
  EXPECT_EQ(dialogs_.Lines().size(), 2u);
}

// A division by zero is reported once, as the textual evaluation reports it.
TEST_F(PreparedCalculationTest, ADivisionByZeroIsReportedOnce) {
  Set("a", "0");
  clScriptLine line;
  line.SetOption(" ", "7/[a]");
  EXPECT_EQ(CalcOption(line, 1), 0);
  ASSERT_EQ(dialogs_.Lines().size(), 1u);
  EXPECT_NE(dialogs_.Lines()[0].at(2).find("Division durch 0"), std::string::npos);
}

}  // namespace
}  // namespace qz
