// Long and deeply nested calculations in real runs: a chain of a hundred
// thousand terms, a sum appended to a text pass by pass, a condition on a long
// sum, parentheses and functions nested a thousand deep, and nesting beyond the
// bound, which gives 0 without a word. Scripts report through a trace variable
// that a leave command shows in a box of the dialog log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// `first`, then `count` times the operator and the term.
std::string Chain(const std::string& first, const std::string& step, int count) {
  std::string chain = first;
  for (int i = 0; i < count; ++i) chain += step;
  return chain;
}

// "1+1+...+1" with `terms` terms.
std::string SumOfOnes(int terms) { return Chain("1", "+1", terms - 1); }

// The expression inside `depth` pairs of "open" and ")".
std::string Nested(const std::string& open, const std::string& inner, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  return text + std::string(depth, ')');
}

class LongExpressionsRun : public ::testing::Test {
 protected:
  std::string TraceOf(const std::vector<std::string>& lines) {
    const ScriptRun run = harness_.RunLines(lines);
    EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
    return ShownTrace(run);
  }

  ScriptHarness harness_;
};

TEST_F(LongExpressionsRun, LongChainsOfOneOperatorGiveTheirValue) {
  const std::string trace = TraceOf({
      Calculate("s", SumOfOnes(100000)),
      Trace("[s]"),
      Calculate("s", SumOfOnes(501)),
      Trace("[s]"),
      // Read from the left: ((1000-1)-1)-...-1, and halving after doubling.
      Calculate("d", Chain("1000", "-1", 600)),
      Trace("[d]"),
      Calculate("d", Chain("3298534883328", "/2", 40)),
      Trace("[d]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "100000;501;400;3;");
}

TEST_F(LongExpressionsRun, ASumAppendedPassByPassIsEvaluatedWhole) {
  const std::string trace = TraceOf({
      Assign("e", "1"),
      Line("33", {"Zi", "S1", "E600"}),
      Line("22", {" +1", "=e", "A"}),
      Line("34"),
      Calculate("s", "[e]"),
      Trace("[s]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "601;");
}

TEST_F(LongExpressionsRun, AConditionOnALongSumComparesItsValue) {
  const std::string trace = TraceOf({
      If(SumOfOnes(500) + "=500"),
      Trace("gleich"),
      Else(),
      Trace("ungleich"),
      EndIf(),
      If(SumOfOnes(5000) + ">4999"),
      Trace("groesser"),
      EndIf(),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "gleich;groesser;");
}

TEST_F(LongExpressionsRun, GroupsAndFunctionsNestUpToTheBound) {
  const std::string trace = TraceOf({
      Calculate("p", Nested("(", "1+2", 1000)),
      Trace("[p]"),
      Calculate("p", Nested("ABS(", "-7", 1000)),
      Trace("[p]"),
      Calculate("p", Nested("(1+", "1", 1000)),
      Trace("[p]"),
      // Two thousand levels at most, the whole text one of them.
      Calculate("p", Nested("(", "5", 1999)),
      Trace("[p]"),
      Calculate("p", Nested("(", "5", 2000)),
      Trace("[p]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "3;7;1001;5;0;");
}

}  // namespace
}  // namespace qz::test
