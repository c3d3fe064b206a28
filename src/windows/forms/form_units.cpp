#include "windows/forms/form_units.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/expressions/units.h"

namespace qz::forms {
namespace {

// Pixels to the nearest whole number, held to the range Qt gives a window's
// coordinates and sizes: lengths come from scripts and may be anything.
int Round(double value) {
  constexpr double kLargest = QWIDGETSIZE_MAX;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -kLargest, kLargest)));
}

}  // namespace

int MmToPxX(double mm) { return Round(mm * kTwipsPerMm / Units().twipsPerPixelX); }
int MmToPxY(double mm) { return Round(mm * kTwipsPerMm / Units().twipsPerPixelY); }
double PxToMmX(double px) { return px * Units().twipsPerPixelX / kTwipsPerMm; }
double PxToMmY(double px) { return px * Units().twipsPerPixelY / kTwipsPerMm; }
int TwipsToPxX(double twips) { return Round(twips / Units().twipsPerPixelX); }
int TwipsToPxY(double twips) { return Round(twips / Units().twipsPerPixelY); }
double PxToTwipsX(int px) { return px * Units().twipsPerPixelX; }
double PxToTwipsY(int px) { return px * Units().twipsPerPixelY; }

}  // namespace qz::forms
