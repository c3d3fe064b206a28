#include "model/variables/stack_variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/variables/serial_form.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

using Items = std::vector<std::string>;

Items ItemsOf(const clStack& stack) { return {stack.Items().begin(), stack.Items().end()}; }

clStack StackOf(const Items& items) {
  clStack stack;
  for (const std::string& item : items) stack.Push(std::string(item));
  return stack;
}

double NumberOf(std::string_view text) { return StrToNumber(text); }
double NoRandom() { return 0; }

// Records every event the stack raises.
struct EventLog {
  std::vector<std::string> events;
  void Attach(clStack& stack) {
    stack.ID("S", [this](const std::string& label) { events.push_back(label); });
  }
  int CountOf(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), "Stapel(S)_" + name));
  }
};

TEST(StackTest, StackAndQueueOrderAndMaximum) {
  const struct {
    bool fifo;
    int32_t max;
    Items wantKept;
    std::string wantPopped;
    int32_t wantError;
  } cases[] = {
      {false, 0, {"a", "b", "c", "d"}, "dcba", 0},
      {true, 0, {"a", "b", "c", "d"}, "abcd", 0},
      {false, 3, {"b", "c", "d"}, "dcb", 1},
      {true, 3, {"a", "b", "c"}, "abc", 1},
  };
  for (const auto& c : cases) {
    clStack stack;
    stack.FiFoMode(c.fifo);
    stack.MaxItems(c.max);
    for (const char* item : {"a", "b", "c"}) stack.Push(item);
    EXPECT_EQ(stack.LastError(), c.wantError);  // already at the third push
    stack.Push("d");
    EXPECT_EQ(ItemsOf(stack), c.wantKept);
    std::string popped;
    while (stack.Count() > 0) popped += stack.Pop();
    EXPECT_EQ(popped, c.wantPopped);
  }
}

TEST(StackTest, EmptyAndOutOfRangeSetLastErrorAndChangeNothing) {
  clStack stack;
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_EQ(stack.LastError(), 3);
  stack.Push("a");
  EXPECT_EQ(stack.LastError(), 3);  // kept after a success
  EXPECT_EQ(stack.Peek(), "a");
  EXPECT_EQ(stack.Item(2), "");
  EXPECT_EQ(stack.LastError(), 2);
  const struct {
    const char* what;
    std::function<void(clStack&)> step;
  } steps[] = {
      {"Item write", [](clStack& s) { s.Item(0, "x"); }},
      {"Remove", [](clStack& s) { s.Remove(5); }},
      {"Insert 0", [](clStack& s) { s.Insert("x", 0); }},
      {"Insert beyond", [](clStack& s) { s.Insert("x", 2); }},
      {"Pick 7", [](clStack& s) { s.Pick(7, NumberOf); }},
      {"Swap", [](clStack& s) { s.Swap(1, 2); }},
  };
  for (const auto& s : steps) {
    clStack subject = StackOf({"a"});
    s.step(subject);
    EXPECT_EQ(subject.LastError(), 2) << s.what;
    EXPECT_EQ(ItemsOf(subject), Items{"a"}) << s.what;
  }
}

TEST(StackTest, DuplicateRules) {
  clStack stack = StackOf({"abc"});
  std::string element;
  EventLog log;
  log.Attach(stack);
  stack.SetElementSink([&element](std::string_view text) { element = text; });
  stack.NoDuplicates(1);
  EXPECT_EQ(stack.Push("Abc"), 0);
  EXPECT_EQ(element, "Abc");
  EXPECT_EQ(log.CountOf("Duplikat"), 1);
  stack.NoDuplicates(2);
  EXPECT_EQ(stack.Push("Abc"), 2);
  stack.Item(2, "Abc");  // equal to the item it replaces: refused
  EXPECT_EQ(log.CountOf("Duplikat"), 2);
  EXPECT_TRUE(stack.Swap(1, 2));  // moves are not subject to the rule
  EXPECT_EQ(ItemsOf(stack), (Items{"Abc", "abc"}));
}

TEST(StackTest, InsertPositions) {
  const struct {
    Items start;
    int64_t position;
    Items want;
    int32_t wantError;
  } cases[] = {
      {{}, 1, {}, 2},
      {{}, -1, {"x"}, 0},
      {{"a", "b", "c"}, 2, {"a", "b", "x", "c"}, 0},
      {{"a", "b", "c"}, -2, {"a", "x", "b", "c"}, 0},
      {{"a", "b", "c"}, 3, {"a", "b", "c", "x"}, 0},
      {{"a", "b"}, -5, {"a", "b"}, 0},
  };
  for (const auto& c : cases) {
    clStack stack = StackOf(c.start);
    stack.Insert("x", c.position);
    EXPECT_EQ(ItemsOf(stack), c.want) << c.position;
    EXPECT_EQ(stack.LastError(), c.wantError) << c.position;
  }
}

TEST(StackTest, SortPickKillDuplicatesSearchFilter) {
  const struct {
    Items start;
    std::function<void(clStack&)> step;
    Items want;
  } cases[] = {
      {{"b", "B", "a"}, [](clStack& s) { s.Sort(1, NoRandom); }, {"B", "a", "b"}},
      {{"10", "9", "1.5"}, [](clStack& s) { s.Sort(2, NoRandom); }, {"1.5", "9", "10"}},
      {{"10", "9", "1.5"}, [](clStack& s) { s.Sort(-2, NoRandom); }, {"10", "9", "1.5"}},
      {{"b", "c", "a"}, [](clStack& s) { s.Sort(-1, NoRandom); }, {"c", "b", "a"}},
      {{"b", "a"}, [](clStack& s) { s.Sort(3, NoRandom); }, {"b", "a"}},
      {{"3", "1", "1", "2"}, [](clStack& s) { EXPECT_EQ(s.Pick(1, NumberOf), "1"); }, {"3", "1", "2"}},
      {{"a", "ccc", "bb"}, [](clStack& s) { EXPECT_EQ(s.Pick(6, NumberOf), "ccc"); }, {"a", "bb"}},
      {{"b", "c", "a"}, [](clStack& s) { EXPECT_EQ(s.Pick(3, NumberOf), "a"); }, {"b", "c"}},
      {{"a", "A", "b", "a"}, [](clStack& s) { EXPECT_EQ(s.KillDuplicates(0), 2); }, {"a", "b"}},
      {{"a", "A", "b", "a"}, [](clStack& s) { EXPECT_EQ(s.KillDuplicates(2), 1); }, {"a", "A", "b"}},
      {{"x", "Apfel", "ab"}, [](clStack& s) { EXPECT_EQ(s.Search("a*"), 2); }, {"x", "Apfel", "ab"}},
      {{"x"}, [](clStack& s) { EXPECT_EQ(s.Search("y"), 0); }, {"x"}},
      {{"x", "Apfel", "ab", "b"}, [](clStack& s) { EXPECT_EQ(s.Filter("A*", false), 2); }, {"Apfel", "ab"}},
      {{"x", "Apfel", "ab", "b"}, [](clStack& s) { EXPECT_EQ(s.Filter("A*", true), 2); }, {"x", "b"}},
      {{"x", "y", "z"}, [](clStack& s) { EXPECT_EQ(s.Filter("x;z", true), 2); }, {"y"}},
      {{"a", "b"}, [](clStack& s) { s.List(",", "c,,d"); }, {"c", "", "d"}},
      {{"a"}, [](clStack& s) { s.List("\r\n", ""); }, {}},
      {{"a"}, [](clStack& s) { s.Append(";", "b;c"); }, {"a", "b", "c"}},
      {{"a", "b", "c"}, [](clStack& s) { EXPECT_EQ(s.List("-"), "a-b-c"); }, {"a", "b", "c"}},
      {{"a", "b"}, [](clStack& s) { EXPECT_EQ(s.Clear(), 2); }, {}},
  };
  for (const auto& c : cases) {
    clStack stack = StackOf(c.start);
    c.step(stack);
    EXPECT_EQ(ItemsOf(stack), c.want) << c.start.front();
  }
}

TEST(StackTest, ShuffleKeepsEveryItem) {
  clStack stack = StackOf({"a", "b", "c", "d"});
  stack.Sort(0, [] { return 0.99; });
  Items items = ItemsOf(stack);
  EXPECT_NE(items, (Items{"a", "b", "c", "d"}));
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (Items{"a", "b", "c", "d"}));
}

TEST(StackTest, EventsOfTheOperations) {
  clStack stack = StackOf({"a", "b"});
  EventLog log;
  log.Attach(stack);
  stack.Peek();
  stack.Push("c");
  stack.Sort(3, NoRandom);
  stack.Sort(1, NoRandom);
  stack.KillDuplicates(0);
  stack.Pop();
  stack.Pop();
  stack.Pop();
  stack.Pop();
  EXPECT_EQ(log.CountOf("Gelesen"), 1);
  EXPECT_EQ(log.CountOf("Ver\xE4ndert"), 5);
  EXPECT_EQ(log.CountOf("Fehler"), 1);
}

TEST(StackTest, RoutineThatClearsTheStackEndsTheFilter) {
  clStack stack = StackOf({"a1", "a2", "a3", "b"});
  stack.ID("S", [&stack](const std::string& label) {
    if (label == "Stapel(S)_Ver\xE4ndert" && stack.Count() == 3) stack.Push("a4");
  });
  EXPECT_EQ(stack.Filter("A*", true), 1);
  EXPECT_EQ(ItemsOf(stack), (Items{"a2", "a3", "b", "a4"}));
}

TEST(StackTest, SerialForm) {
  clStack stack = StackOf({"ab", ""});
  const std::string serial = stack.Serialized();
  EXPECT_EQ(serial, "QzOV10002000000000" "2ab0000000000");
  clStack copy = StackOf({"x"});
  copy.Serialized(serial);
  EXPECT_EQ(ItemsOf(copy), (Items{"ab", ""}));
  for (const std::string& unmarked : {std::string("QZOV10001"), std::string("qzov10001"), std::string()}) {
    copy.Serialized(unmarked);
    EXPECT_EQ(ItemsOf(copy), (Items{"ab", ""})) << unmarked;
  }
  // With the mark the stack is emptied, also by a count the form cannot hold.
  for (const std::string& tooMany : {std::string("QzOV18000"), std::string("QzOV1FFFF")}) {
    copy.Serialized(serial);
    copy.Serialized(tooMany);
    EXPECT_EQ(copy.Count(), 0) << tooMany;
  }
  const std::string withNul("a\0b", 3);
  copy.Serialized(StackOf({withNul}).Serialized());
  EXPECT_EQ(ItemsOf(copy), Items{withNul});
}

TEST(StackTest, SerialFormRefusesMoreItemsThanItsCountHolds) {
  clStack stack;
  for (int k = 0; k < 0x8000; ++k) stack.Push("x");
  EXPECT_THROW(stack.Serialized(), ScriptFault);
  EXPECT_EQ(stack.Count(), 0x8000);
}

}  // namespace
}  // namespace qz
