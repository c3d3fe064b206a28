// The return stack: last in, first out, an empty pop, and the limit of 601 entries.
#include "core/run/return_stack.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "model/script/run_state.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

using ReturnStackTest = RunFixture;

TEST_F(ReturnStackTest, PopsInReverseOrderAndGivesMinusOneWhenEmpty) {
  for (int32_t line : {10, 20, 30}) ReturnStack(stackop::kPush, line);
  int32_t value = 0;
  for (int32_t expected : {30, 20, 10, -1, -1}) {
    ReturnStack(stackop::kPop, value);
    EXPECT_EQ(value, expected);
  }
}

TEST_F(ReturnStackTest, ClearEmptiesAndOtherCodesDoNothing) {
  int32_t value = 7;
  ReturnStack(stackop::kPush, value);
  ReturnStack(2, value);
  ReturnStack(-2, value);
  EXPECT_EQ(ReturnLines(), std::vector<int32_t>{7});
  EXPECT_EQ(value, 7);
  ReturnStack(stackop::kClear, value);
  EXPECT_TRUE(ReturnLines().empty());
}

TEST_F(ReturnStackTest, Holds601EntriesAndRefusesThe602ndWithTheOverflowBox) {
  for (int32_t line = 1; line <= kReturnStackLimit; ++line) ReturnStack(stackop::kPush, line);
  EXPECT_EQ(ReturnLines().size(), 601u);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_FALSE(qz::Run().gStop);

  int32_t more = 602;
  ReturnStack(stackop::kPush, more);
  EXPECT_EQ(ReturnLines().size(), 601u);
  EXPECT_EQ(ReturnLines().back(), 601);
  EXPECT_TRUE(qz::Run().gStop);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler!");
  EXPECT_EQ(boxes[0].text,
            "Stapel-\xC3\x9C"
            "berlauf!");
}

// The bound is the same whatever room the stack has kept: one that grows as it
// fills, one whose room ends at the bound, one with room beyond it.
TEST_F(ReturnStackTest, TheBoundHoldsWhateverRoomTheStackHas) {
  for (const size_t room : {size_t{0}, size_t{kReturnStackLimit}, size_t{2 * kReturnStackLimit}}) {
    SCOPED_TRACE(room);
    std::vector<int32_t>& stack = ReturnLines();
    stack.clear();
    stack.shrink_to_fit();
    stack.reserve(room);
    qz::Run().gStop = false;
    const size_t boxesBefore = Dialogs().size();
    for (int32_t line = 1; line <= kReturnStackLimit; ++line) ASSERT_TRUE(PushReturnLine(line));
    EXPECT_FALSE(qz::Run().gStop);
    EXPECT_FALSE(PushReturnLine(602));
    EXPECT_EQ(stack.size(), 601u);
    EXPECT_EQ(stack.back(), 601);
    EXPECT_TRUE(qz::Run().gStop);
    EXPECT_EQ(Dialogs().size(), boxesBefore + 1);
  }
}

}  // namespace
}  // namespace qz::test
