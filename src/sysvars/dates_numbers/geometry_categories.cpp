#include "sysvars/dates_numbers/geometry_categories.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// The segment test's tolerance between the two runs per rise.
constexpr float kSlopeTolerance = 0.01f;
// BERÜHRT and INNERHALB count in hundredths of a unit.
constexpr float kHundredths = 100.0f;

struct RectF {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct RectL {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// A value as a Single; one beyond its range is an overflow.
float Single(double value) {
  if (std::fabs(value) > std::numeric_limits<float>::max()) RaiseError(err::kOverflow);
  return static_cast<float>(value);
}

RectF ParseRect(const std::string& text) {
  const std::string padded = text + ";;;";
  const std::vector<std::string_view> parts = SplitAt(padded, ";");
  const auto part = [&](size_t i) { return Single(CalcExpr(parts[i])); };
  const float x = part(0);
  const float y = part(1);
  return {x, y, x + part(2), y + part(3)};
}

int32_t Rounded(float value) {
  const std::optional<int32_t> number = RoundToInt32(value);
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

RectL NormalizeRect(float l, float t, float r, float b) {
  return {Rounded(std::min(l, r)), Rounded(std::min(t, b)), Rounded(std::max(l, r)),
          Rounded(std::max(t, b))};
}

RectL InHundredths(const RectF& rect) {
  return NormalizeRect(rect.left * kHundredths, rect.top * kHundredths, rect.right * kHundredths,
                       rect.bottom * kHundredths);
}

// The argument, or, when there is none, the parenthesised part of the key.
std::string GeometryArgumentOf(const CategoryQuery& query, std::string& key) {
  key = query.property;
  if (!query.args.empty()) return query.args;
  return TakeParenArg(key);
}

std::string Flag(bool value) { return value ? "1" : "0"; }

bool InRect(float x, float y, const RectF& rect) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

std::string OnLine(float x, float y, const RectF& line) {
  const float pointRise = y - line.top;
  const float lineRise = line.bottom - line.top;
  if (pointRise == 0 || lineRise == 0) RaiseError(err::kDivisionByZero);
  if (!InRect(x, y, line)) return "0";
  const float pointRun = (x - line.left) / pointRise;
  const float lineRun = (line.right - line.left) / lineRise;
  return Flag(std::fabs(pointRun - lineRun) < kSlopeTolerance);
}

bool Overlap(const RectL& a, const RectL& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool Inside(const RectL& inner, const RectL& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

}  // namespace

std::string SubstPointProps(CategoryQuery& query) {
  std::string key;
  const std::string argument = GeometryArgumentOf(query, key);
  const RectF point = ParseRect(query.index);
  if (key == "INRECHTECK") return Flag(InRect(point.left, point.top, ParseRect(argument)));
  if (key == "AUFLINIE") return OnLine(point.left, point.top, ParseRect(argument));
  return "0";
}

std::string SubstRectProps(CategoryQuery& query) {
  std::string key;
  const std::string argument = GeometryArgumentOf(query, key);
  const RectF first = ParseRect(query.index);
  if (key == "BER\xDCHRT") {
    return Flag(Overlap(InHundredths(first), InHundredths(ParseRect(argument))));
  }
  if (key == "INNERHALB")
    return Flag(Inside(InHundredths(first), InHundredths(ParseRect(argument))));
  if (key == "MITTELPUNKTX") return FormatSingle(first.left + (first.right - first.left) / 2);
  if (key == "MITTELPUNKTY") return FormatSingle(first.top + (first.bottom - first.top) / 2);
  return "0";
}

}  // namespace qz
