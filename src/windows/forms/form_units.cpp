#include "windows/forms/form_units.h"

#include <cmath>

#include "core/expressions/units.h"

namespace qz::forms {
namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

int MmToPxX(double mm) { return Round(mm * kTwipsPerMm / Units().twipsPerPixelX); }
int MmToPxY(double mm) { return Round(mm * kTwipsPerMm / Units().twipsPerPixelY); }
double PxToMmX(int px) { return px * Units().twipsPerPixelX / kTwipsPerMm; }
double PxToMmY(int px) { return px * Units().twipsPerPixelY / kTwipsPerMm; }
int TwipsToPxX(double twips) { return Round(twips / Units().twipsPerPixelX); }
int TwipsToPxY(double twips) { return Round(twips / Units().twipsPerPixelY); }
double PxToTwipsX(int px) { return px * Units().twipsPerPixelX; }
double PxToTwipsY(int px) { return px * Units().twipsPerPixelY; }

}  // namespace qz::forms
