#include "model/text/sorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qz {
namespace {

using Items = std::vector<std::string>;

struct SortCase {
  Items input;
  int64_t low;
  int64_t high;
  Items want;
};

TEST(SortsTest, TextSortsBytewiseWithinTheRange) {
  const std::vector<SortCase> cases = {
      {{"b", "B", "a"}, 0, 2, {"B", "a", "b"}},
      {{"z", "\xE4", "a"}, 0, 2, {"a", "z", "\xE4"}},  // ä after z: bytes are unsigned
      {{"", "c", "b", "a"}, 1, 3, {"", "a", "b", "c"}},
      {{"d", "c", "b", "a"}, 1, 2, {"d", "b", "c", "a"}},
      {{"ab", "a", "", "a"}, 0, 3, {"", "a", "a", "ab"}},
      {{"x"}, 0, 0, {"x"}},
      {{}, 0, -1, {}},
      {{"b", "a"}, 0, 5, {"b", "a"}},   // beyond the array: untouched
      {{"b", "a"}, -1, 1, {"b", "a"}},
  };
  for (const SortCase& c : cases) {
    Items items = c.input;
    QuickSortText(items, c.low, c.high);
    EXPECT_EQ(items, c.want) << "range " << c.low << ".." << c.high;
  }
}

TEST(SortsTest, NumericSortsByLeadingNumber) {
  const std::vector<SortCase> cases = {
      {{"10", "9", "1.5"}, 0, 2, {"1.5", "9", "10"}},
      {{"10", "9", "1,5"}, 0, 2, {"1,5", "9", "10"}},
      {{"-3", "2e1", "&H10", "x"}, 0, 3, {"-3", "x", "&H10", "2e1"}},
      {{"", "3", "1", "2"}, 1, 3, {"", "1", "2", "3"}},
  };
  for (const SortCase& c : cases) {
    Items items = c.input;
    QuickSortNumeric(items, c.low, c.high);
    EXPECT_EQ(items, c.want);
  }
}

TEST(SortsTest, LargeInputsMatchAReferenceSort) {
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    Items items(5000);
    for (std::string& item : items) item = std::to_string(random() % (round == 0 ? 10 : 100000));
    if (round == 2) std::sort(items.begin(), items.end());  // already ordered input
    Items text = items;
    QuickSortText(text, 0, static_cast<int64_t>(text.size()) - 1);
    Items wantText = items;
    std::sort(wantText.begin(), wantText.end());
    EXPECT_EQ(text, wantText);

    Items numeric = items;
    QuickSortNumeric(numeric, 0, static_cast<int64_t>(numeric.size()) - 1);
    EXPECT_TRUE(std::is_sorted(numeric.begin(), numeric.end(),
                               [](const std::string& a, const std::string& b) {
                                 return std::stod(a) < std::stod(b);
                               }));
    EXPECT_TRUE(std::is_permutation(numeric.begin(), numeric.end(), items.begin()));
  }
}

TEST(SortsTest, SortDelimitedSortsEveryPart) {
  const struct {
    std::string text, delimiter, want;
  } cases[] = {
      {"c;a;b", ";", "a;b;c"},
      {"c;;a", ";", ";a;c"},
      {"b\r\na\r\nB", "\r\n", "B\r\na\r\nb"},
      {"", ";", ""},
      {"only", ";", "only"},
      {"b;a", "", "b;a"},
  };
  for (const auto& c : cases) EXPECT_EQ(SortDelimited(c.text, c.delimiter), c.want) << c.text;
}

}  // namespace
}  // namespace qz
