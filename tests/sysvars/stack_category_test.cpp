// The STAPEL category as scripts reach it: references read, assignments write,
// every key on stacks and queues, the bad input that changes nothing, and a
// stack that is only read is never made.
#include "sysvars/data/stack_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <utility>
#include <vector>

#include "core/expressions/expression.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/stack_variable.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

class StackCategory : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs_.Entries().empty()) << dialogs_.Entries().front().text;
    SetDefaultLocale(previousLocale_);
  }
  clVarContext& Vars() { return *CurrentScript().Variables; }
  void Apply(const Writes& writes) {
    for (const auto& [name, value] : writes) Vars().SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  // The items of stack S joined by "|"; "-" when there is none.
  std::string Items() {
    const auto* stack = Vars().Stacks().Find("S");
    if (!stack) return "-";
    std::string joined;
    for (const std::string& item : (*stack)->Items()) joined += (joined.empty() ? "" : "|") + item;
    return joined;
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previousLocale_;
};

Writes PushAll(std::initializer_list<const char*> items) {
  Writes writes;
  for (const char* item : items) writes.emplace_back("STAPEL(S).AUFLEGEN", item);
  return writes;
}

TEST_F(StackCategory, ReadKeys) {
  const struct {
    Writes setup;
    std::string reference;
    std::string want;
    std::string wantItems;
  } cases[] = {
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).ABNEHMEN]", "c", "a|b"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).ABLESEN]", "c", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).ANZAHL]", "3", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).WERT(2)]", "b", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).WERT 3]", "c", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).LISTE]", "a\r\nb\r\nc", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).LISTE(;)]", "a;b;c", "a|b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).L\xD6SCHEN(1)]", "a", "b|c"},
      {PushAll({"a", "b", "c"}), "[Qz.STAPEL(S).L\xD6SCHEN]", "3", ""},
      {PushAll({"x", "Apfel"}), "[Qz.STAPEL(S).SUCHEN a*]", "2", "x|Apfel"},
      {PushAll({"3", "1", "1", "2"}), "[Qz.STAPEL(S).HERAUSNEHMEN(1)]", "1", "3|1|2"},
      {PushAll({"1", "2+3"}), "[Qz.STAPEL(S).SUMME]", "6", "1|2+3"},
      {PushAll({"-5", "-3"}), "[Qz.STAPEL(S).MAXIMUM]", "-3", "-5|-3"},
      {PushAll({"-5", "-3"}), "[Qz.STAPEL(S).MINIMUM]", "-5", "-5|-3"},
      {PushAll({"ab", "c", "de"}), "[Qz.STAPEL(S).L\xC4NGSTER]", "ab", "ab|c|de"},
      {PushAll({"ab", "c", "d"}), "[Qz.STAPEL(S).K\xDCRZESTER]", "c", "ab|c|d"},
      {PushAll({"a"}), "[Qz.STAPEL(S).MAXIMALANZAHL]", "0", "a"},
      {PushAll({"a"}), "[Qz.STAPEL(S).KEINEDUPLIKATE]", "0", "a"},
      {PushAll({"ab", ""}), "[Qz.STAPEL(S).SERIALISIERT]", "QzOV10002000000000" "2ab0000000000", "ab|"},
      {{{"STAPEL(S).LISTE", ""}}, "[Qz.STAPEL(S).SUMME]", "0", ""},
      {{{"STAPEL(S).LISTE", ""}}, "[Qz.STAPEL(S).LISTE]", "", ""},
      {{{"STAPEL(S).TYP", "1"}}, "[Qz.STAPEL(S).TYP]", "True", ""},
      {{{"STAPEL(S).TYP", "0"}}, "[Qz.STAPEL(S).TYP]", "False", ""},
      {{}, "[Qz.STAPEL(S).ANZAHL]", "", "-"},
      {PushAll({"a"}), "[Qz.STAPEL(S).UNBEKANNT]", "", "a"},
  };
  for (const auto& c : cases) {
    Vars().InitVars();
    Apply(c.setup);
    EXPECT_EQ(Read(c.reference), c.want) << c.reference;
    EXPECT_EQ(Items(), c.wantItems) << c.reference;
  }
}

TEST_F(StackCategory, WriteKeys) {
  const struct {
    Writes writes;
    std::string wantItems;
    std::string wantError;
  } cases[] = {
      {{{"STAPEL(S).TYP", "1"}, {"STAPEL(S).MAXIMALANZAHL", "3"}, {"STAPEL(S).ANH\xC4NGEN", "a\r\nb\r\nc\r\nd"}}, "a|b|c", "1"},
      {{{"STAPEL(S).MAXIMALANZAHL", "3"}, {"STAPEL(S).ANH\xC4NGEN(;)", "a;b;c;d"}}, "b|c|d", "1"},
      {{{"STAPEL(S).LISTE(,)", "b,B,a"}, {"STAPEL(S).SORTIEREN", "1"}}, "B|a|b", "0"},
      {{{"STAPEL(S).LISTE(,)", "10,9,1.5"}, {"STAPEL(S).SORTIEREN", "-2"}}, "10|9|1.5", "0"},
      {{{"STAPEL(S).LISTE(,)", "b,a"}, {"STAPEL(S).SORTIEREN", "3"}}, "b|a", "0"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).EINF\xDCGEN(-2)", "x"}}, "a|x|b|c", "0"},
      {{{"STAPEL(S).EINF\xDCGEN(1)", "x"}}, "", "2"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).WERT(2)", "x"}}, "a|x|c", "0"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).WERT(9)", "x"}}, "a|b|c", "2"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).TAUSCHEN", "1;3"}}, "c|b|a", "0"},
      {{{"STAPEL(S).LISTE(,)", "a,A,b,a"}, {"STAPEL(S).L\xD6SCHEDUPLIKATE", "0"}}, "a|b", "0"},
      {{{"STAPEL(S).LISTE(,)", "x,Apfel,ab"}, {"STAPEL(S).FILTERN", "A*"}}, "Apfel|ab", "0"},
      {{{"STAPEL(S).LISTE(,)", "x,Apfel,ab"}, {"STAPEL(S).ENTFERNEN", "A*"}}, "x", "0"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).L\xD6SCHEN(2)", ""}}, "a|c", "0"},
      {{{"STAPEL(S).LISTE(,)", "a,b,c"}, {"STAPEL(S).L\xD6SCHEN", ""}}, "", "0"},
      {{{"STAPEL(S).LISTE(,)", "a"}, {"STAPEL(S).KEINEDUPLIKATE", "70000"}, {"STAPEL(S).AUFLEGEN", "a"}}, "a|a", "0"},
      {{{"STAPEL(S).LISTE(,)", "a"}, {"STAPEL(S).SERIALISIERT", "QzOV18000"}}, "", "0"},
      {{{"STAPEL(S).LISTE(,)", "a"}, {"STAPEL(S).SERIALISIERT", "QzOV100010000000002xy"}}, "xy", "0"},
      {{{"STAPEL(S).LISTE(,)", "a"}, {"STAPEL(S).ZUFALLSZAHLEN", "40000;6"}}, "a", "0"},
      {{{"STAPEL(S).UNBEKANNT", "a"}}, "", "0"},
  };
  for (const auto& c : cases) {
    Vars().InitVars();
    Apply(c.writes);
    EXPECT_EQ(Items(), c.wantItems) << c.writes.back().first;
    EXPECT_EQ(Read("[Qz.STAPEL(S).LETZTERFEHLER]"), c.wantError) << c.writes.back().first;
  }
}

TEST_F(StackCategory, DuplicateRuleAndCurrentElement) {
  Apply({{"STAPEL(S).AUFLEGEN", "abc"}, {"STAPEL(S).KEINEDUPLIKATE", "1"}, {"STAPEL(S).AUFLEGEN", "Abc"}});
  EXPECT_EQ(Items(), "abc");
  EXPECT_EQ(Read("[Qz.STAPEL(S).AKTUELLESELEMENT]"), "Abc");
  Apply({{"STAPEL(S).KEINEDUPLIKATE", "2"}, {"STAPEL(S).AUFLEGEN", "Abc"}});
  EXPECT_EQ(Items(), "abc|Abc");
}

TEST_F(StackCategory, RandomNumbersCoverTheirRangeEvenly) {
  Apply({{"STAPEL(S).ZUFALLSZAHLEN", "3000;3"}});
  int counts[4] = {};
  for (const std::string& item : (*Vars().Stacks().Find("S"))->Items()) {
    const int number = std::stoi(item);
    ASSERT_TRUE(number >= 1 && number <= 3) << item;
    ++counts[number];
  }
  // Each of the three values has a third of the draws; the ends are not halved.
  for (int number = 1; number <= 3; ++number) EXPECT_GT(counts[number], 800) << number;
}

// RND, ZUFALLSZAHLEN and RNDSTART share one generator: a start number repeats
// what all of them draw.
TEST_F(StackCategory, RandomNumbersFollowRndstart) {
  const auto draw = [this] {
    Apply({{"STAPEL(S).ZUFALLSZAHLEN", "20;1000;1"}});
    return Read("[Qz.STAPEL(S).LISTE(,)]") + "/" + FormatNumber(CalcExpr("RND(1000)"));
  };
  Apply({{"Rndstart", "17"}});
  const std::string first = draw();
  Apply({{"Rndstart", "17"}});
  EXPECT_EQ(draw(), first);
  Apply({{"Rndstart", "18"}});
  EXPECT_NE(draw(), first);
}

TEST_F(StackCategory, LargeItemsAndNulBytesKeepTheirBytes) {
  const std::string big(10 * 1024 * 1024, 'x');
  const std::string withNul("a\0b", 3);
  Apply({{"STAPEL(S).AUFLEGEN", big}, {"STAPEL(S).AUFLEGEN", withNul}});
  const auto& stack = **Vars().Stacks().Find("S");
  ASSERT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Items()[0].size(), big.size());
  EXPECT_EQ(stack.Items()[1], withNul);
}

}  // namespace
}  // namespace qz
