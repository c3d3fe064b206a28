#include "commands/text_ops/text_op_state.h"

#include <limits>
#include <optional>

#include "core/expressions/expression.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz::textops {

int32_t Count32(size_t count) {
  if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    RaiseError(err::kOverflow);
  }
  return static_cast<int32_t>(count);
}

int32_t Whole32(std::string_view value) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(value));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

}  // namespace qz::textops
