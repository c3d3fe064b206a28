#pragma once
// A calculation taken apart once into its operators and operands, each
// reference a slot, so that a line evaluated on every pass of a loop does not
// write its numbers into a text and read that text again.
//
// Only a text the evaluation splits the same way whatever numbers fill its slots
// is taken: whole numbers and slots joined by operators, nothing else (no
// blanks, signs, groups, functions, units, quotes or separators). Evaluate gives
// a value only when every slot holds a whole number of at most 15 digits, with a
// "-" only where the filled text keeps its split (not after the operator "-"),
// and when the evaluation would neither report a division by zero, run too deep
// nor stop: the value that CalcExpr gives for the filled text, with the same
// effect on the pending error. In every other case it gives nothing and the
// caller evaluates the filled text.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/expressions/expression_steps.h"
#include "model/script/run_state.h"

namespace qz {

// What fills a slot: its text, and the number that text reads as when it is
// known to be the digits of a whole number of at most 15 digits ("-" led when
// negative, never "-0"), so that it need not be read again.
struct SlotValue {
  std::string_view text;
  std::optional<double> whole;
};

class PreparedExpression {
 public:
  // pieces: the text before the first slot, between the slots and after the
  // last one (one more piece than slots). Nothing when the text is not of the
  // form taken.
  static std::optional<PreparedExpression> Take(std::span<const std::string_view> pieces);

  // What Evaluate gives for nothing. A calculation's value is never NaN (a step
  // that is not finite gives 0), and a double comes back in a register: an
  // optional came back through memory and stalled every pass of a loop.
  static constexpr double kNothing = std::numeric_limits<double>::quiet_NaN();
  static bool IsNothing(double value) { return std::isnan(value); }

  // The value for the slot values that read(slot, value) gives, asked for as
  // the steps come to them (each slot once), or kNothing. read gives false when
  // a slot's value is not to be had as it stands; Evaluate then gives kNothing.
  // Inline, with the reader: a loop's calculation reads its variables' rows
  // straight into the steps.
  template <class ReadSlot>
  double Evaluate(const ReadSlot& read) const;
  int32_t Slots() const { return slots_; }
  // The most operands (and so slots) a text taken holds; longer texts are left
  // to the textual evaluation.
  static constexpr size_t kMaxOperands = 32;
  // For a text without slots that Evaluate has worked out before: that value,
  // with the checks and the effect of Evaluate, but without its steps; kNothing
  // otherwise. A loop's bound written as a number is not worked out on every
  // pass: inline (forced), and in a register.
  [[gnu::always_inline]] double KnownValue() const {
    RunState& run = Run();
    if (!known_ || run.gStop || !LevelsFree(depth_)) return kNothing;
    run.gError.Clear();
    return *known_;
  }

 private:
  // An operand or an operator applied to the two values before it (postfix).
  struct Step {
    char op = 0;  // 0 for an operand
    char second = 0;
    bool signAllowed = true;  // whether a "-" may lead the slot's value
    int32_t slot = -1;        // -1 for a whole number written in the text
    double number = 0;
  };
  // The number a slot value gives where a "-" may or may not lead it; false
  // when the textual evaluation would read it otherwise. (A number and a flag
  // given back together went through memory and stalled every calculation.)
  [[gnu::always_inline]] static bool SlotNumber(const SlotValue& value, bool signAllowed,
                                                double& number) {
    if (!value.whole) return TextSlotNumber(value.text, signAllowed, number);
    if (*value.whole < 0 && !signAllowed) return false;
    number = *value.whole;
    return true;
  }
  // The same for a value not known to be a whole number.
  static bool TextSlotNumber(std::string_view text, bool signAllowed, double& number);
  // An operator step on the two values on top of the stack: false for a
  // division by zero.
  [[gnu::always_inline]] static bool Operate(const Step& step, double& left, double right);

  // Evaluate for a text of two operands and one operator ("[x]+1", "[j]>500"),
  // the commonest calculation of a loop's line, without the walk of the steps.
  template <class ReadSlot>
  [[gnu::always_inline]] double EvaluateBinary(const ReadSlot& read, RunState& run) const;
  // An operand step's number: its slot's value as read gives it; false when
  // the textual evaluation must run.
  template <class ReadSlot>
  [[gnu::always_inline]] static bool OperandNumber(const Step& step, const ReadSlot& read,
                                                   double& number) {
    number = step.number;
    if (step.slot < 0) return true;
    SlotValue value;
    return read(step.slot, value) && SlotNumber(value, step.signAllowed, number);
  }

  // The steps carry each slot's sign rule: a list of flags beside them cost a
  // bit lookup on every read.
  std::vector<Step> steps_;
  // The steps are two operands and the operator on them.
  bool binary_ = false;
  int32_t slots_ = 0;
  // The deepest nesting of evaluation levels the text takes.
  int depth_ = 0;
  // What Evaluate gave for a text without slots.
  mutable std::optional<double> known_;
};

inline bool PreparedExpression::Operate(const Step& step, double& left, double right) {
  double result = 0;
  if (IsSumOrProduct(step.op)) {
    result = SumOrProduct(step.op, left, step.op == '-' ? -right : right);
  } else if (IsComparison(step.op)) {
    result = CompareNumbers(step.op, step.second, left, right);
  } else if (const std::optional<double> other =
                 OperateOnNumbers(step.op, step.second, left, right)) {
    result = *other;
  } else {
    return false;
  }
  left = RoundedLevelValue(std::isfinite(result) ? result : 0);
  return true;
}

template <class ReadSlot>
inline double PreparedExpression::EvaluateBinary(const ReadSlot& read, RunState& run) const {
  double left = 0;
  double right = 0;
  if (!OperandNumber(steps_[0], read, left) || !OperandNumber(steps_[1], read, right) ||
      !Operate(steps_[2], left, right)) {
    return kNothing;
  }
  run.gError.Clear();
  if (slots_ == 0) known_ = left;
  return left;
}

template <class ReadSlot>
double PreparedExpression::Evaluate(const ReadSlot& read) const {
  RunState& run = Run();
  if (run.gStop || !LevelsFree(depth_)) return kNothing;
  if (binary_) return EvaluateBinary(read, run);
  std::array<double, kMaxOperands> stack;
  size_t top = 0;
  for (const Step& step : steps_) {
    if (step.op != 0) {
      --top;
      if (!Operate(step, stack[top - 1], stack[top])) return kNothing;
      continue;
    }
    double number = 0;
    if (!OperandNumber(step, read, number)) return kNothing;
    stack[top++] = number;
  }
  run.gError.Clear();
  if (slots_ == 0) known_ = stack[0];
  return stack[0];
}

}  // namespace qz
