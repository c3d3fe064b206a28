// The insertion rule of the list command as a table: each case adds its items
// in order to a list that holds the case's items already, and the list's order
// afterwards is compared. The sort key of an item (TextAfter) on its own.
#include "window_commands/lists/list_insertion.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/number.h"
#include "window_commands/lists/list_elements.h"

namespace qz::test {
namespace {

using Items = std::vector<std::string>;

// What a list holds after the items were added by the rule, one by one.
Items Filled(const InsertionRule& rule, Items list, const Items& added) {
  ItemInserter inserter(rule, list);
  for (const std::string& item : added) {
    const std::optional<size_t> position = inserter.Place(item);
    if (!position) continue;
    list.insert(list.begin() + static_cast<ptrdiff_t>(*position), item);
    inserter.Inserted(*position, item);
  }
  return list;
}

InsertionRule Alphabetic(std::string separator = {}, InsertionRule rule = {}) {
  rule.alphabetic = true;
  rule.separator = std::move(separator);
  return rule;
}
InsertionRule Numeric(std::string separator = {}) {
  InsertionRule rule;
  rule.numeric = true;
  rule.separator = std::move(separator);
  return rule;
}
InsertionRule Descending(InsertionRule rule) {
  rule.descending = true;
  return rule;
}
InsertionRule NoDuplicates(InsertionRule rule = {}) {
  rule.noDuplicates = true;
  return rule;
}
InsertionRule At(int32_t position, InsertionRule rule = {}) {
  rule.position = position;
  return rule;
}

struct Case {
  const char* name;
  InsertionRule rule;
  Items before;
  Items added;
  Items after;
};

class InsertionRuleTable : public ::testing::Test {
 protected:
  // The rule compares texts in the locale's order; the tests pin German.
  InsertionRuleTable() { SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany)); }
  ~InsertionRuleTable() override { SetDefaultLocale(QLocale::c()); }
};

TEST_F(InsertionRuleTable, EachCaseLeavesTheItemsInItsOrder) {
  const std::vector<Case> cases = {
      {"appended without a rule", {}, {"x"}, {"b", "a"}, {"x", "b", "a"}},
      {"S without regard to case", Alphabetic(), {}, {"b", "C", "a", "B"}, {"a", "b", "B", "C"}},
      {"S in a sorted list",
       Alphabetic(),
       {"Anna", "Otto"},
       {"Emil", "Zoe", "aaron"},
       {"aaron", "Anna", "Emil", "Otto", "Zoe"}},
      {"S umlauts in the locale's order",
       Alphabetic(),
       {},
       {"Zander", "\xC4pfel", "Birne"},
       {"\xC4pfel", "Birne", "Zander"}},
      {"S descending", Descending(Alphabetic()), {}, {"b", "c", "a"}, {"c", "b", "a"}},
      {"S in a list out of order: before the first greater from the top",
       Alphabetic(),
       {"d", "a", "c"},
       {"b"},
       {"b", "d", "a", "c"}},
      {"T numbers, not texts", Numeric(), {}, {"10", "9", "100", "-1"}, {"-1", "9", "10", "100"}},
      {"T equal keys keep their order",
       Numeric(";"),
       {},
       {"a;1", "b;2", "c;1"},
       {"a;1", "c;1", "b;2"}},
      {"T descending", Descending(Numeric()), {}, {"2", "10", "1"}, {"10", "2", "1"}},
      {"T tested before S", Alphabetic({}, Numeric()), {}, {"10", "9"}, {"9", "10"}},
      {"separator ; with S", Alphabetic(";"), {}, {"b;2", "a;10", "c;1"}, {"c;1", "a;10", "b;2"}},
      {"separator ; with T", Numeric(";"), {}, {"b;2", "a;10", "c;1"}, {"c;1", "b;2", "a;10"}},
      {"separator ; with T and 3",
       Descending(Numeric(";")),
       {},
       {"b;2", "a;10", "c;1"},
       {"a;10", "b;2", "c;1"}},
      {"separator :: keys x::5 by :5",
       Alphabetic("::"),
       {},
       {"x::5", "y::4", "z:3"},
       {"y::4", "x::5", "z:3"}},
      {"a separator missing from the item keys the whole item",
       Numeric(";"),
       {},
       {"5", "x;3"},
       {"x;3", "5"}},
      {"P skips a duplicate without regard to case",
       NoDuplicates(),
       {"Anna"},
       {"anna", "Otto", "OTTO"},
       {"Anna", "Otto"}},
      {"P with S", NoDuplicates(Alphabetic()), {}, {"b", "a", "B"}, {"a", "b"}},
      {"B inserts at the 1-based position", At(2), {"a", "b", "c"}, {"x"}, {"a", "x", "b", "c"}},
      {"B at the same place reverses", At(1), {"a"}, {"x", "y"}, {"y", "x", "a"}},
      {"B past the end appends", At(5), {"a", "b"}, {"x"}, {"a", "b", "x"}},
      {"B at the count", At(2), {"a", "b"}, {"x"}, {"a", "x", "b"}},
      {"B ignored when sorting", At(1, Alphabetic()), {"a"}, {"b"}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Filled(c.rule, c.before, c.added), c.after) << c.name;
  }
}

TEST_F(InsertionRuleTable, ASortedFillingOfManyItemsEqualsTheScanFromTheTop) {
  // The halving search finds the place the scan would find: an unsorted start
  // forces the scan, a sorted one the search; both lists must agree.
  Items added;
  for (int i = 0; i < 300; ++i) added.push_back(std::to_string((i * 7919) % 113) + ";x");
  const Items sorted = Filled(Numeric(), {}, added);
  for (size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_LE(StrToNumber(sorted[i - 1]), StrToNumber(sorted[i])) << i;
  }
  // Equal keys stay in the order they came in.
  Items expected;
  for (int key = 0; key < 113; ++key) {
    for (const std::string& item : added) {
      if (StrToNumber(item) == key) expected.push_back(item);
    }
  }
  EXPECT_EQ(sorted, expected);
}

TEST(TextAfter, CutsAfterTheFirstCharacterOfTheSeparatorsFirstOccurrence) {
  EXPECT_EQ(TextAfter("b;2", ";"), "2");
  EXPECT_EQ(TextAfter("x::5", "::"), ":5");
  EXPECT_EQ(TextAfter("a;b;c", ";"), "b;c");
  EXPECT_EQ(TextAfter("ohne", ";"), "ohne");
  EXPECT_EQ(TextAfter("ganz", ""), "ganz");
  EXPECT_EQ(TextAfter("aXb", "x"), "aXb");  // exact comparison
  EXPECT_EQ(TextAfter("ende;", ";"), "");
  EXPECT_EQ(TextAfter("", ";"), "");
}

}  // namespace
}  // namespace qz::test
