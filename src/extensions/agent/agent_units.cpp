#include "extensions/agent/agent_units.h"

#include <cmath>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "platform/text/number.h"

namespace qz {

double AgentLengthToPixels(const std::string& value, bool vertical) {
  const double millimetres =
      ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
  const UnitMetrics& units = Units();
  return millimetres * kTwipsPerMm / (vertical ? units.twipsPerPixelY : units.twipsPerPixelX);
}

int32_t AgentWholePixels(double pixels) { return static_cast<int32_t>(std::lround(pixels)); }

std::string AgentPixelsAsMillimetres(int32_t pixels, bool vertical, bool rounded) {
  const UnitMetrics& units = Units();
  double millimetres =
      pixels * (vertical ? units.twipsPerPixelY : units.twipsPerPixelX) / kTwipsPerMm;
  if (rounded) millimetres = std::round(millimetres * 100) / 100;
  return FormatNumber(millimetres);
}

}  // namespace qz
