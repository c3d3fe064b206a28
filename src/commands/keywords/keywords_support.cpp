// The helpers that the keyword files share.
#include <QDate>

#include "commands/keywords/keywords.h"
#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/number.h"

namespace qz {
namespace {

constexpr std::string_view kKeepMarker = "~~";

template <class Whole>
Whole Checked(std::optional<Whole> value) {
  if (!value) RaiseError(err::kOverflow);
  return *value;
}

}  // namespace

std::array<std::string, 3> SplitArgs(std::string_view args, int count, bool firstWins) {
  std::array<std::string, 3> parts;
  std::string fourth;
  if (count == 2) parts[2] = kKeepMarker;
  if (count == 3) fourth = kKeepMarker;
  SplitParams(args, parts[0], parts[1], parts[2], fourth, true, firstWins);
  if (count < 3) parts[2].clear();
  if (count < 2) parts[1].clear();
  return parts;
}

int32_t WholeNumber(std::string_view text) {
  if (!IsNumeric(text)) RaiseError(err::kTypeMismatch);
  return Checked(RoundToInt32(StrToNumber(text)));
}

int32_t ExprInt32(std::string_view text) { return Checked(RoundToInt32(CalcExpr(text))); }

int16_t ExprInt16(std::string_view text) { return Checked(RoundToInt16(CalcExpr(text))); }

std::string BoolText(bool value) { return value ? "1" : "0"; }

std::string WithSeparator(std::string path) { return AddBackslash(path); }

}  // namespace qz
