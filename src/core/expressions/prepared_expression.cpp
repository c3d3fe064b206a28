// The split of a text of whole numbers and operators depends only on where its
// operators stand: the level takes the weakest operator that occurs, at its
// rightmost place ("<>" and "<=" count as "<", ">=" as ">"), and evaluates both
// sides as levels of their own. A number filling a slot holds no operator
// character, and a leading "-" is taken as a sign as long as an operator other
// than "-" stands before it (after "-" the text would turn "--" into "+" first).
// So the split is worked out once here, and evaluating it applies the same
// operator steps and roundings to the same numbers as the textual levels.
#include "core/expressions/prepared_expression.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/expressions/expression_steps.h"
#include "model/script/run_state.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr std::string_view kOperators = kExpressionOperators;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Item {
  bool operand = false;
  char op = 0;
  char second = 0;
  bool signAllowed = true;
  int32_t slot = -1;
  double number = 0;
};

// Appends the operands and operators of one piece; false when it holds
// anything else, or two operands or two operators in a row.
bool ReadPiece(std::string_view piece, std::vector<Item>& items) {
  size_t at = 0;
  while (at < piece.size()) {
    const bool wantOperand = items.empty() || !items.back().operand;
    Item item;
    if (IsDigit(piece[at])) {
      size_t end = at;
      while (end < piece.size() && IsDigit(piece[end])) ++end;
      const std::optional<double> number = WholeNumberText(piece.substr(at, end - at));
      if (!wantOperand || !number) return false;
      item.operand = true;
      item.number = *number;
      at = end;
    } else if (kOperators.find(piece[at]) != std::string_view::npos) {
      if (wantOperand) return false;
      item.op = piece[at++];
      if (at < piece.size() && ((item.op == '<' && (piece[at] == '>' || piece[at] == '=')) ||
                                (item.op == '>' && piece[at] == '='))) {
        item.second = piece[at++];
      }
    } else {
      return false;
    }
    items.push_back(item);
  }
  return true;
}

// The weakest operator between the operands items[first] and items[last].
char WeakestOperator(const std::vector<Item>& items, size_t first, size_t last) {
  size_t weakest = kOperators.size();
  for (size_t i = first + 1; i < last; i += 2) {
    weakest = std::min(weakest, kOperators.find(items[i].op));
  }
  return kOperators[weakest];
}

}  // namespace

std::optional<PreparedExpression> PreparedExpression::Take(
    std::span<const std::string_view> pieces) {
  std::vector<Item> items;
  PreparedExpression prepared;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!ReadPiece(pieces[i], items)) return std::nullopt;
    if (i + 1 == pieces.size()) break;
    if (!items.empty() && items.back().operand) return std::nullopt;
    Item slot;
    slot.operand = true;
    slot.slot = prepared.slots_++;
    slot.signAllowed = items.empty() || items.back().op != '-';
    items.push_back(slot);
  }
  if (items.empty() || !items.back().operand || items.size() > 2 * kMaxOperands) {
    return std::nullopt;
  }
  // Splits items [first, last] (operands at both ends) into postfix steps. The
  // weakest operator there forms a chain, worked out from the left as the
  // evaluation works it out: its operands are the levels one deeper.
  auto split = [&](auto& self, size_t first, size_t last, int level) -> void {
    prepared.depth_ = std::max(prepared.depth_, level);
    if (first == last) {
      const Item& operand = items[first];
      prepared.steps_.push_back({0, 0, operand.signAllowed, operand.slot, operand.number});
      return;
    }
    const char op = WeakestOperator(items, first, last);
    auto operate = [&](size_t at) {
      prepared.steps_.push_back({op, items[at].second, true, -1, 0});
    };
    size_t start = first;
    size_t previous = 0;  // the chain's operator before, 0 for none (items[0] is an operand)
    for (size_t at = first + 1; at < last; at += 2) {
      if (items[at].op != op) continue;
      self(self, start, at - 1, level + 1);
      if (previous != 0) operate(previous);
      previous = at;
      start = at + 1;
    }
    self(self, start, last, level + 1);
    operate(previous);
  };
  split(split, 0, items.size() - 1, 1);
  const std::vector<Step>& steps = prepared.steps_;
  prepared.binary_ = steps.size() == 3 && steps[0].op == 0 && steps[1].op == 0;
  return prepared;
}

bool PreparedExpression::TextSlotNumber(std::string_view text, bool signAllowed, double& number) {
  if (text.empty() || text[0] == '+' || (text[0] == '-' && !signAllowed)) return false;
  const std::optional<double> whole = WholeNumberText(text);
  if (whole) number = *whole;
  return whole.has_value();
}

}  // namespace qz
