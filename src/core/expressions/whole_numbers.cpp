#include "core/expressions/whole_numbers.h"

#include <optional>

#include "core/expressions/expression.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

template <class Whole>
Whole Checked(std::optional<Whole> value) {
  if (!value) RaiseError(err::kOverflow);
  return *value;
}

}  // namespace

int32_t WholeNumber(std::string_view text) {
  if (!IsNumeric(text)) RaiseError(err::kTypeMismatch);
  return Checked(RoundToInt32(StrToNumber(text)));
}

int64_t ExprInt64(std::string_view text) { return Checked(RoundToInt64(CalcExpr(text))); }

int32_t ExprInt32(std::string_view text) { return Checked(RoundToInt32(CalcExpr(text))); }

int16_t ExprInt16(std::string_view text) { return Checked(RoundToInt16(CalcExpr(text))); }

}  // namespace qz
