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
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

  // The value for these slot values (one for each slot), or nothing.
  std::optional<double> Evaluate(std::span<const SlotValue> values) const;
  // For a text without slots that Evaluate has worked out before: that value,
  // with the checks and the effect of Evaluate, but without its steps. Nothing
  // otherwise. A loop's bound written as a number is not worked out on every pass.
  std::optional<double> KnownValue() const;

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
  static bool SlotNumber(const SlotValue& value, bool signAllowed, double& number);

  // The steps carry each slot's sign rule: a list of flags beside them cost a
  // bit lookup on every read.
  std::vector<Step> steps_;
  int32_t slots_ = 0;
  // The deepest nesting of evaluation levels the text takes.
  int depth_ = 0;
  // What Evaluate gave for a text without slots.
  mutable std::optional<double> known_;
};

}  // namespace qz
