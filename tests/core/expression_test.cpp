#include "core/expressions/expression.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/expressions/expression_steps.h"
#include "core/expressions/units.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

struct ExpressionCase {
  std::string expression;
  double expected;
};

// A fresh runtime, a pinned locale and a dialog log whose boxes all answer
// "Ignorieren", so that a division report neither blocks nor ends the run.
class ExpressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    std::string answers;
    for (int i = 0; i < 20; ++i) answers += "Ignorieren\n";
    dialogs_.Answer(answers);
  }

  void TearDown() override { SetDefaultLocale(previousLocale_); }

  // The title and text of each box shown so far.
  std::vector<std::pair<std::string, std::string>> Boxes() const {
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const test::DialogEntry& box : dialogs_.Entries()) boxes.emplace_back(box.title, box.text);
    return boxes;
  }

  static void ExpectValues(const std::vector<ExpressionCase>& cases) {
    for (const ExpressionCase& c : cases) {
      EXPECT_DOUBLE_EQ(CalcExpr(c.expression), c.expected) << "expression [" << c.expression << "]";
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previousLocale_;
};

TEST_F(ExpressionTest, NumbersAndEmptyTexts) {
  ExpectValues({
      {"", 0},
      {"   ", 0},
      {"a", 0},
      {"7", 7},
      {" 42 ", 42},
      {"-3.5", -3.5},
      {"&H1F", 31},
      {"&HFFFF", 65535},
      {"&HFFFFFFFF", -1},
      {"1.234,5", 1234.5},
      {"1,234.5", 1234.5},
      {"1E3", 1000},
      {"abc5", 0},
  });
}

// A text rounded to a 32-bit whole number gives what the calculation rounded
// gives, with the same pending error, plain digits or any other form, near the
// bound of levels too.
TEST_F(ExpressionTest, AWholeNumberOfThirtyTwoBitsIsWhatTheCalculationRoundedGives) {
  const std::vector<std::string> texts = {"0",
                                          "1",
                                          "05",
                                          "007",
                                          "123456789",
                                          "999999999",
                                          "1000000000",
                                          "2147483647",
                                          "2147483648",
                                          "-1",
                                          "-0",
                                          "+2",
                                          " 5",
                                          "5 ",
                                          "",
                                          "abc",
                                          "1e3",
                                          "2+1",
                                          "2,5",
                                          "3,5",
                                          "&H10",
                                          "1/0",
                                          "12345678901234567"};
  for (const int underWay : {0, kMaxLevels - 1, kMaxLevels}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE("\"" + text + "\" with levels under way: " + std::to_string(underWay));
      gActiveLevels = underWay;
      qz::Run().gError.number = 99;
      const std::optional<int32_t> general = RoundToInt32(CalcExpr(text));
      const int32_t generalError = qz::Run().gError.number;
      qz::Run().gError.number = 99;
      EXPECT_EQ(CalcInt32(text), general);
      EXPECT_EQ(qz::Run().gError.number, generalError);
    }
  }
  gActiveLevels = 0;
  EXPECT_EQ(CalcInt32("42"), 42);
}

// A sum or an equality of two plain numbers gives, bit for bit and with the
// same pending error, what the same text gives through the levels of the
// general evaluation (a blank in front takes it there): at every size, past
// 1e15, near the bound of levels and while the run stops; texts of other forms
// are left to those levels.
TEST_F(ExpressionTest, ASumOrAnEqualityOfTwoPlainNumbersGivesWhatItsLevelsGive) {
  const std::vector<std::string> numbers = {"0",
                                            "1",
                                            "8",
                                            "13",
                                            "007",
                                            "999999999999999",
                                            "500000000000000",
                                            "2147483648",
                                            "1000000000000000"};
  std::vector<std::string> texts;
  for (const std::string& a : numbers) {
    for (const std::string& b : numbers) {
      texts.push_back(a + "+" + b);
      texts.push_back(a + "=" + b);
    }
  }
  for (const char* other :
       {"+1",   "1+",   "1++1",  "-1+2",    "1+-2",  "1+2+3", "1,5+1", "1+2mm", "1e3+1", "&H10+1",
        "1+ 2", "1 +2", "1+2 ",  "=1",      "1=",    "1==1",  "-1=0",  "0=-0",  "1=1=1", "1<=1",
        "1>=1", "1<>1", "1=1+0", "\"1\"=1", "1=2mm", "1,0=1", "1 =1",  "1= 1",  "0=0 "}) {
    texts.emplace_back(other);
  }
  for (const int underWay : {0, kMaxLevels - 3, kMaxLevels - 2, kMaxLevels - 1, kMaxLevels}) {
    for (const bool stopping : {false, true}) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(text + " with levels under way: " + std::to_string(underWay) +
                     (stopping ? ", stopping" : ""));
        gActiveLevels = underWay;
        qz::Run().gStop = stopping;
        qz::Run().gError.number = 99;
        const double general = CalcExpr(" " + text);
        const int32_t generalError = qz::Run().gError.number;
        qz::Run().gError.number = 99;
        const double sum = CalcExpr(text);
        EXPECT_EQ(std::bit_cast<uint64_t>(sum), std::bit_cast<uint64_t>(general))
            << sum << " instead of " << general;
        EXPECT_EQ(qz::Run().gError.number, generalError);
      }
    }
  }
  gActiveLevels = 0;
  qz::Run().gStop = false;
  EXPECT_EQ(CalcExpr("13+8"), 21);
  EXPECT_EQ(CalcExpr("0=0"), -1);
  EXPECT_EQ(CalcExpr("1=0"), 0);
}

TEST_F(ExpressionTest, OperatorsInNumberMode) {
  ExpectValues({
      {"5_3", 6},
      {"6&3", 2},
      {"6:3", 7},
      {"1<2", -1},
      {"2<1", 0},
      {"2<=2", -1},
      {"1<>2", -1},
      {"2<>2", 0},
      {"2>1", -1},
      {"1>=2", 0},
      {"3=3", -1},
      {"1+2", 3},
      {"5-7", -2},
      {"2*3", 6},
      {"7\xB0"
       "3",
       1},
      {"-7\xB0"
       "3",
       -1},
      {"7\\2", 3},
      {"-7\\2", -3},
      {"7.6\\2", 4},
      {"7/2", 3.5},
      {"2^10", 1024},
      {"1!1", 0},
      {"1!2", -1},
      {"1#1", 0},
      {"&HFF&&H0F", 15},
      {"&H1F+1", 32},
      {"10-3-2", 5},
      {"2^3^2", 64},
      {"1+2*3", 7},
      {"2*3+1", 7},
      {"-2^2", 4},
      {"2^-1", 0.5},
      {"2*-3", -6},
      {"5---3", 2},
      {"1+2=3", -1},
      {"1+2!3", 0},
      {"1 + 2 * 3", 7},
      {"0.1+0.2", 0.3},
      {"1/3", 0.333333333333333},
  });
}

TEST_F(ExpressionTest, FailingOperatorsGiveZero) {
  ExpectValues({
      {"1E10&1", 0},       // outside the 32-bit range
      {"5\\0.4", 0},       // the divisor rounds to 0
      {"1E300*1E300", 0},  // overflow
      {"(-8)^(1/3)", 0},   // a negative base with a fractional power
      {"-8^0.5", 0},
      {"0^-1", 0},
      {"-2147483648\\-1", 0},  // the quotient leaves the 32-bit range
  });
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExpressionTest, GroupsAndFunctionNames) {
  ExpectValues({
      {"(5+3)*2", 16},
      {"2*(3+4)", 14},
      {"((1+2)*(3+4))", 21},
      {"(1+2", 3},
      {"((1+2)", 3},
      {"(1/4)*2", 0.5},
      {"10*(0-3)", -30},
      {"SIN(30)", 0.499999986491477},
      {"sin(30)", 0.499999986491477},
      {"SIN (30)", 0},  // a blank hides the function name
      {"10-SIN(30)", 9.50000001350852},
      {"ABC(5)", 0},  // no function: "ABC5." is no number
      {"10*(3)", 30},
  });
}

TEST_F(ExpressionTest, FunctionsOfTheEvaluatedGroup) {
  ExpectValues({
      {"COS(60)", 0.500000027017046},
      {"TAN(45)", 0.999999953205104},
      {"COT(45)", 1.0000000467949},
      {"COT(0)", 0},  // fails: keeps the group's value
      {"ATN(1)", 45.0000013405751},
      {"ASN(0.5)", 30.0000008937167},
      {"ACS(0.5)", 60.0000017874334},
      {"ASN(2)", 2},
      {"HSN(0)", 0},
      {"HCS(0)", 1},
      {"HTN(0)", 0},
      {"HCT(0)", 0},
      {"HSN(1000)", 1000},
      {"SQR(16)", 4},
      {"SQR(-4)", -4},
      {"SQ3(27)", 3},
      {"SQ3(-8)", -8},
      {"LOG(1)", 0},
      {"LOG(-1)", -1},
      {"LGD(1000)", 3},
      {"EXP(0)", 1},
      {"EXP(1000)", 1000},
      {"SGN(-3)", -1},
      {"SGN(0)", 0},
      {"DEC(-2.75)", -0.75},
      {"INT(2.5)", 2},
      {"INT(3.5)", 4},
      {"INT(-2.5)", -2},
      {"INT(1E10)", 1E10},
      {"RDN(2.5)", 3},
      {"RDN(-2.5)", -3},
      {"FIX(-2.7)", -2},
      {"FRC(-2.7)", -3},
      {"NOT(0)", -1},
      {"NOT(5)", -6},
      {"ABS(-3)", 3},
      {"RND(0)", 0},
      {"VAL(12abc)", 12},
      {"VAL(1,5)", 1},
      {"VAL(&H10)", 16},
      {"BIN(1011)", 11},
      {"BIN(1021)", 9},
      {"BIN( 11 )", 3},
  });
  for (int i = 0; i < 20; ++i) {
    const double random = CalcExpr("RND(10)");
    EXPECT_GE(random, 0);
    EXPECT_LT(random, 10);
  }
}

TEST_F(ExpressionTest, ArcSineAndArcCosineReachTheirEnds) {
  ExpectValues({{"ASN(1)", 90}, {"ASN(-1)", -90}, {"ACS(1)", 0}, {"ACS(-1)", 180}});
}

TEST_F(ExpressionTest, ListFunctions) {
  ExpectValues({
      {"RNG(5;1;10)", 1},
      {"RNG(11;1;10)", 0},
      {"RNG(2+3;5;5)", 1},
      {"RNG(5)", 5},
      {"RNG(5;1;x)", 5},
      {"MIN(3;1;2)", 1},
      {"MAX(3;1+6;2)", 7},
      {"MAX()", 0},
      {"MIN(1,5;2)", 1.5},
      {"GGT(12;18)", 6},
      {"GGT(12;-18)", -6},
      {"GGT(7)", 7},
      {"KGV(4;6)", 12},
      {"KGV(100000;100000)", 100000},
      {"KGV(0;0)", 0},
  });
}

TEST_F(ExpressionTest, FunctionsOfTheRawGroupText) {
  ExpectValues({
      {"LEN(a b)", 3},
      {"LEN()", 0},
      {"LEN(\"a;b\")", 3},
      {"ASC(A)", 65},
      {"ASC(\xE9)", 233},
      {"ASC()", 0},
      {"UNI(\x80)", 8364},
      {"RGB(255;128;1)", 255 + 128 * 256 + 65536},
      {"RGB(1,2,3)", 1 + 2 * 256 + 3 * 65536},
      {"RGB(300;0;2*2)", 255 + 4 * 65536},
      {"RGB(-5;0;0)", 0},
      {"RGB(40000;0;0)", 0},
      {"RGB(7)", 7},
      {"DAT(12/24/2023)", 45284},
      {"DAT(1/1/1900)", 2},
      {"DAT(12/24/23)", 45284},
      {"DAT(12/24/2023 18:00)", 45285},
      {"DAT(Unsinn)", 0},
      {"TIM(12:00)", 0.5},
      {"TIM(12/24/2023 6:00 PM)", 0.75},
      {"TIM(12/24/2023)", 0},
      {"SEC(1:02:03)", 3723},
      {"SEC(abc)", 0},
  });
}

TEST_F(ExpressionTest, QuotedTextsCompareAsTexts) {
  ExpectValues({
      {"\"abc\"=\"abc\"", -1},
      {"\"abc\"=\"ABC\"", 0},
      {"\"abc\"!\"ABC\"", -1},
      {"\"abc\"<>\"abd\"", -1},
      {"\"abc\"<\"abd\"", -1},
      {"\"b\">=\"a\"", -1},
      {"\"abc\"#\"A?C\"", -1},
      {"\"abc\"#\"A*X\"", 0},
      {"\"a1\"#\"A#\"", -1},
      {"\"x\"+5", 5},            // a literal side counts 0
      {"\"10\"=10", -1},         // the texts "10" and "10"
      {"\"ja\"=\"ja\"+0", 0},    // the right text is "{2}+0"
      {"\"\xFC\"<\"\xDC\"", 0},  // case-sensitive character codes
  });
}

TEST_F(ExpressionTest, PlaceholdersTheListDoesNotHoldStandForThemselves) {
  ExpectValues({
      {"{9}=\"{9}\"", -1},
      {"{5}={5}", -1},
      {"{99}=5", 0},
      {"LEN({99})", 4},
  });
}

TEST_F(ExpressionTest, UnmatchedQuotesStayInTheText) {
  ExpectValues({
      {"\"abc", 0},
      {"\"a\"=\"a", 0},
      {"\"a=1", 0},
      {"1+2\"", 3},
  });
}

TEST_F(ExpressionTest, QuotedTextsBelongToOneEvaluation) {
  // A colour component with a quote of its own is evaluated on its own list; the
  // comparison afterwards still sees "~" (the right text is "{2}+0").
  EXPECT_DOUBLE_EQ(CalcExpr("\"~\">\"x\"+RGB(0;0;0\")"), -1);
  // A later evaluation does not see the texts of an earlier one.
  EXPECT_DOUBLE_EQ(CalcExpr("\"x\"=\"x\""), -1);
  EXPECT_DOUBLE_EQ(CalcExpr("{1}={2}"), 0);
}

TEST_F(ExpressionTest, DivisionByZeroIsReportedOnceAndGivesZero) {
  EXPECT_DOUBLE_EQ(CalcExpr("7/0"), 0);
  auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Fehler beim Rechnen");
  // The text being split, then the error's own description.
  EXPECT_EQ(boxes[0].second, "7/0\r\nDivision durch 0\r\nDivision durch Null");

  EXPECT_DOUBLE_EQ(CalcExpr("1 + 7 / 0"), 1);
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].second, boxes[0].second);

  EXPECT_DOUBLE_EQ(CalcExpr("5\\0"), 0);
  EXPECT_DOUBLE_EQ(CalcExpr("5\xB0"
                            "0"),
                   0);
  EXPECT_DOUBLE_EQ(CalcExpr("5/"), 0);
  EXPECT_EQ(Boxes().size(), 5u);
  EXPECT_FALSE(qz::Run().gError.Pending());
}

// A text that may be a name ("KM/H") is tried quietly: a division by zero says
// "no number" and shows nothing; any other text evaluates as CalcExpr does.
TEST_F(ExpressionTest, TryCalcExprFailsQuietlyOnDivisionByZero) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"KM/H", std::nullopt},
      {"1 + 7 / 0", std::nullopt},
      {"(2/0)*3", std::nullopt},
      {"5\\0", std::nullopt},
      {"2+1", 3},
      {"2A", 2},
      {"APFEL", 0},
      {"", 0},
      {"10/4", 2.5},
  };
  for (const auto& c : cases) EXPECT_EQ(TryCalcExpr(c.text), c.value) << c.text;
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(qz::Run().gError.Pending());
  // The quiet evaluation leaves the next one reporting as before.
  EXPECT_DOUBLE_EQ(CalcExpr("7/0"), 0);
  EXPECT_EQ(Boxes().size(), 1u);
}

// A sign and digits is read at once; behind a blank, the same text goes through
// the evaluator's steps. Both give the same value, bit for bit, and clear a
// pending error.
TEST_F(ExpressionTest, TryCalcExprReadsDigitsAsTheEvaluatorDoes) {
  for (const char* text : {"5", "-5", "+5", "007", "-0", "0", "123456789012345", "1234567890123456",
                           "99999999999999999999", "5.0", "1e3", "-"}) {
    const std::optional<double> general = TryCalcExpr(" " + std::string(text));
    qz::Run().gError.number = 11;
    const std::optional<double> value = TryCalcExpr(text);
    ASSERT_TRUE(value.has_value() && general.has_value()) << text;
    EXPECT_EQ(std::bit_cast<uint64_t>(*value), std::bit_cast<uint64_t>(*general)) << text;
    EXPECT_FALSE(qz::Run().gError.Pending()) << text;
  }
  EXPECT_TRUE(Boxes().empty());
}

// "first" followed by `count` times "step".
std::string Repeated(const std::string& first, const std::string& step, int count) {
  std::string text = first;
  for (int i = 0; i < count; ++i) text += step;
  return text;
}

TEST_F(ExpressionTest, BadInputGivesAValueQuietly) {
  EXPECT_DOUBLE_EQ(CalcExpr(std::string(100000, '(')), 0);
  EXPECT_DOUBLE_EQ(CalcExpr(std::string(100000, '(') + "1"), 0);
  EXPECT_DOUBLE_EQ(CalcExpr(std::string(100000, '(') + "1" + std::string(100000, ')')), 0);
  for (const char* function : {"SIN(", "RGB(", "MIN(", "ABC("}) {
    EXPECT_DOUBLE_EQ(CalcExpr(Repeated("", function, 20000)), 0) << function;
  }
  // A chain of five million terms (10 MB) is no nesting.
  EXPECT_DOUBLE_EQ(CalcExpr(Repeated("1", "+1", 5000000)), 5000001);
  // Nothing but operators (those that divide are reported on every step that
  // divides by an empty operand, below).
  EXPECT_DOUBLE_EQ(CalcExpr(Repeated("", "_&:<>=+-*^!#", 100000)), 0);
  // A hundred thousand of one: the first two read as one character (0), then each step
  // takes an empty operand (0): 0=0 is true, -1=0 false, and so on; 0^0 is 1.
  const std::vector<std::pair<const char*, double>> onlyOperators = {
      {"+", 0}, {"-", 0}, {"*", 0}, {"<", 0}, {"&", 0}, {"#", 0}, {"=", -1}, {"^", 1}};
  for (const auto& [op, value] : onlyOperators) {
    EXPECT_DOUBLE_EQ(CalcExpr(Repeated("", op, 100000)), value) << op;
  }
  // A comparison of a million characters on either side.
  EXPECT_DOUBLE_EQ(CalcExpr(Repeated("1", "+1", 250000) + "=" + Repeated("1", "*1", 250000)), 0);
  EXPECT_DOUBLE_EQ(
      CalcExpr("\"" + std::string(1000000, 'a') + "\"=\"" + std::string(1000000, 'a') + "\""), -1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_DOUBLE_EQ(CalcExpr("1//"), 0);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].second.rfind("1/\r\nDivision durch 0\r\n", 0), 0u);
  EXPECT_EQ(Boxes()[1].second.rfind("1//\r\nDivision durch 0\r\n", 0), 0u);
  dialogs_.Answer("");
  ExpectValues({
      {"1E999", 0},
      {"&HFFFFFFFFF", 0},
      {"((((((", 0},
      {")))", 0},
      {"+-*/", 0},
      {"{", 0},
      {"}{", 0},
  });
  EXPECT_TRUE(Boxes().empty());
}

// Groups and functions nest up to the bound of levels, the whole text counting
// as one and the operands of an operator one more; one more and the expression
// gives 0.
TEST_F(ExpressionTest, NestingUpToTheBoundComputes) {
  struct Nesting {
    std::string open;
    int deepest;
    double value;
  };
  const std::vector<Nesting> nestings = {{"(", kMaxLevels - 1, 1},
                                         {"ABS(", kMaxLevels - 1, 1},
                                         {"MIN(", kMaxLevels - 1, 1},
                                         {"RGB(", kMaxLevels - 1, 1},
                                         {"(1+", kMaxLevels - 2, kMaxLevels - 1}};
  for (const Nesting& n : nestings) {
    const std::string closes(n.deepest, ')');
    EXPECT_EQ(CalcExpr(Repeated("", n.open, n.deepest) + "1" + closes), n.value) << n.open;
    EXPECT_EQ(CalcExpr(Repeated("", n.open, n.deepest + 1) + "1" + closes + ")"), 0) << n.open;
  }
  EXPECT_TRUE(Boxes().empty());
}

// A chain of one operator is worked out from the left, each prefix rounded as
// a level of its own: "a-b-c" is (a-b)-c however long the chain.
TEST_F(ExpressionTest, ChainsOfOneOperatorReadFromTheLeft) {
  ExpectValues({
      {Repeated("1", "+1", 99999), 100000},
      {Repeated("1000000", "-1", 100000), 900000},
      {Repeated("3", "*2", 40), 3298534883328},
      {Repeated("3298534883328", "/2", 40), 3},
      {Repeated("2", "^1", 5000), 2},
      {Repeated("10", "-1", 5000) + "=" + Repeated("-4990", "+1", 0), -1},
      {Repeated("1", "+1", 499) + "=500", -1},
      {Repeated("1", "+0.1", 10), 2},
      {Repeated("1", "mm+1", 3) + "mm", 4},
      {"1E+5+1", 100001},
      {"1E+5+1+1", 100002},
      {Repeated("7", "\\2", 2), 1},
      {Repeated("100",
                "\xB0"
                "7",
                2),
       2},
      {Repeated("1", "<2", 3), -1},
      {"{1}+2+3", 5},
  });
  // A division by zero inside a chain is reported with the prefix it ends, and
  // the chain goes on from 0.
  EXPECT_DOUBLE_EQ(CalcExpr("8/0/2*3"), 0);
  EXPECT_DOUBLE_EQ(CalcExpr("1+7/0+2+3"), 6);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].second.rfind("8/0\r\nDivision durch 0\r\n", 0), 0u);
  EXPECT_EQ(Boxes()[1].second.rfind("7/0\r\nDivision durch 0\r\n", 0), 0u);
}

TEST_F(ExpressionTest, UnitsConvertIntoTheDefaultUnit) {
  const double mmPerPixel = 15 / kTwipsPerMm;
  ExpectValues({
      {"10mm", 10},
      {"10 MM", 10},
      {"1inch", 25.4},
      {"1zoll", 25.4},
      {"2px", 2 * mmPerPixel},
      {"2PIXEL", 2 * mmPerPixel},
      {"56.692913twips", 1},
      {"10+5mm", 15},
      {"10mm+1inch", 279.4},
      {"(2+3)mm", 5},
      {"mm", 0},
  });
  Units().gMmPerPixelY = 0.5;
  EXPECT_DOUBLE_EQ(CalcExpr("3pixely"), 1.5);

  CurrentScript().DefaultMeasurement = scale::kCentimeters;
  ExpectValues({{"10mm", 1}, {"10+5mm", 1.5}, {"1inch", 2.54}});
}

TEST_F(ExpressionTest, StopRequestEndsWithZeroAfterTheLeftOperand) {
  qz::Run().gStop = true;
  EXPECT_DOUBLE_EQ(CalcExpr("1+2"), 0);
  EXPECT_DOUBLE_EQ(CalcExpr("5"), 5);
}

TEST_F(ExpressionTest, ClearsThePendingError) {
  qz::Run().gError.number = 5;
  qz::Run().gError.text = "x";
  CalcExpr("1");
  EXPECT_FALSE(qz::Run().gError.Pending());
}

TEST_F(ExpressionTest, CommaLocale) {
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  ExpectValues({
      {"(5+3)*2", 16},
      {"1,5+1", 2.5},
      {"7/2", 3.5},
      {"(1/4)*2", 0.5},
      {"10-SIN(30)", 9.50000001350852},
      {"1.234,5", 1234.5},
      {"1,234.5", 1234.5},
      {"2,5mm", 2.5},
      {"MIN(1,5;2)", 1.5},
      {"RNG(1,5;1,2;1,7)", 1},
      {"DAT(24.12.2023)", 45284},
      {"DAT(24.12.23)", 45284},
  });
}

TEST(GgtKgv, WholeNumbers) {
  EXPECT_EQ(GGT(12, 18), 6);
  EXPECT_EQ(GGT(12, -18), -6);
  EXPECT_EQ(GGT(0, 5), 5);
  EXPECT_EQ(GGT(5, 0), 5);
  EXPECT_EQ(GGT(INT32_MIN, -1), -1);
  EXPECT_EQ(KGV(4, 6), 12);
  EXPECT_EQ(KGV(100000, 100000), std::nullopt);
  EXPECT_EQ(KGV(0, 0), std::nullopt);
  EXPECT_EQ(KGV(0, 5), 0);
}

}  // namespace
}  // namespace qz
