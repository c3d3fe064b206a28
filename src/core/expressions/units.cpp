#include "core/expressions/units.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "model/script/script_state.h"
#include "platform/fault.h"
#include "platform/runtime.h"

namespace qz {
namespace {

constexpr double kTwipsPerInch = 1440;

// The size of one unit of a scale mode in twips on the screen; nothing for a mode
// outside 1 to 7.
std::optional<double> ScreenTwipsPerUnit(int32_t mode, bool vertical) {
  const UnitMetrics& metrics = Units();
  switch (mode) {
    case scale::kTwips:
      return 1.0;
    case scale::kPoints:
      return 20.0;
    case scale::kPixels:
      return vertical ? metrics.twipsPerPixelY : metrics.twipsPerPixelX;
    case scale::kCharacters:
      return vertical ? 240.0 : 120.0;
    case scale::kInches:
      return kTwipsPerInch;
    case scale::kMillimeters:
      return kTwipsPerInch / 25.4;
    case scale::kCentimeters:
      return kTwipsPerInch / 2.54;
    default:
      return std::nullopt;
  }
}

double ConvertOnScreen(double value, int32_t fromMode, int32_t toMode, bool vertical) {
  const auto from = ScreenTwipsPerUnit(fromMode, vertical);
  const auto to = ScreenTwipsPerUnit(toMode, vertical);
  if (!from || !to || *to <= 0) return 0;
  return value * *from / *to;
}

// A printer that was not ready fails once with division by zero; reading its scale
// mode readies it. A second failure is final, so a printer that never gets ready
// cannot keep the caller converting for ever.
double ConvertOnPrinter(double value, int32_t fromMode, int32_t toMode, bool vertical) {
  const UnitMetrics& metrics = Units();
  if (!metrics.PrinterScale) return 0;
  try {
    return metrics.PrinterScale(value, fromMode, toMode, vertical);
  } catch (const ScriptFault& fault) {
    if (fault.Number() != err::kDivisionByZero) return 0;
  }
  if (metrics.PrinterScaleMode) metrics.PrinterScaleMode();
  return metrics.PrinterScale(value, fromMode, toMode, vertical);
}

}  // namespace

int32_t DefaultUnit() {
  const int32_t mode = CurrentScript().DefaultMeasurement;
  return mode == scale::kUser ? scale::kMillimeters : mode;
}

UnitMetrics& Units() { return CurrentState<UnitMetrics>(); }

void SetScreenResolution(double dotsPerInchX, double dotsPerInchY) {
  if (dotsPerInchX <= 0 || dotsPerInchY <= 0) return;
  UnitMetrics& metrics = Units();
  metrics.twipsPerPixelX = kTwipsPerInch / dotsPerInchX;
  metrics.twipsPerPixelY = kTwipsPerInch / dotsPerInchY;
  metrics.gMmPerPixelX = metrics.twipsPerPixelX / kTwipsPerMm;
  metrics.gMmPerPixelY = metrics.twipsPerPixelY / kTwipsPerMm;
}

float ConvertUnits(float value, int32_t fromMode, int32_t toMode, bool vertical, bool onPrinter) {
  if (fromMode == scale::kUser) fromMode = DefaultUnit();
  if (toMode == scale::kUser) toMode = scale::kMillimeters;
  if (fromMode == toMode) return value;
  try {
    const double result = onPrinter ? ConvertOnPrinter(value, fromMode, toMode, vertical)
                                    : ConvertOnScreen(value, fromMode, toMode, vertical);
    // A length beyond the single-precision range overflows, which gives 0 as well.
    if (!(std::fabs(result) <= std::numeric_limits<float>::max())) return 0;
    return static_cast<float>(result);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace qz
