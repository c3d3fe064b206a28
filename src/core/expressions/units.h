#pragma once
// Lengths between scale modes. Scripts give lengths in their default unit (the
// script header's scale mode, millimetres unless it says otherwise); ConvertUnits
// turns a length from one scale mode into another, measured on the screen or on
// the printer. The screen's pixel size comes from UnitMetrics, which the program
// start fills from the screen; until then (and in tests) the screen has 96 dpi.
#include <cstdint>
#include <functional>

namespace qz {

// Scale modes, the classic numbers for units of length.
namespace scale {
inline constexpr int32_t kUser = 0;  // as an argument: the default unit, or millimetres
inline constexpr int32_t kTwips = 1;
inline constexpr int32_t kPoints = 2;
inline constexpr int32_t kPixels = 3;
inline constexpr int32_t kCharacters = 4;
inline constexpr int32_t kInches = 5;
inline constexpr int32_t kMillimeters = 6;
inline constexpr int32_t kCentimeters = 7;
}  // namespace scale

// The stored twips-per-millimetre constant (1440 / 25.4, as the run time keeps it).
inline constexpr double kTwipsPerMm = 56.692913;

// The devices that lengths are measured on.
struct UnitMetrics {
  // The screen: twips per pixel and millimetres per pixel, horizontal and vertical.
  double twipsPerPixelX = 15;  // 96 dpi
  double twipsPerPixelY = 15;
  double gMmPerPixelX = 15 / kTwipsPerMm;
  double gMmPerPixelY = 15 / kTwipsPerMm;

  // The printer, registered by the printing subsystem; none means no printer.
  // PrinterScale converts (value, from mode, to mode, vertical) and raises a
  // ScriptFault when it fails; division by zero (11) means that the printer's
  // device was not ready, and reading the printer's scale mode readies it.
  std::function<double(double value, int32_t fromMode, int32_t toMode, bool vertical)> PrinterScale;
  std::function<int32_t()> PrinterScaleMode;
};

UnitMetrics& Units();

// Sets the screen metrics from the screen's pixels per inch.
void SetScreenResolution(double dotsPerInchX, double dotsPerInchY);

// The current script's default unit: its scale mode, millimetres when it names none.
int32_t DefaultUnit();

// value, measured in fromMode, expressed in toMode. fromMode 0 is the current
// script's default unit, toMode 0 millimetres. vertical selects the vertical pixel
// and character sizes; onPrinter measures pixels on the printer. Any failure (no
// printer, a mode outside 0 to 7) gives 0.
float ConvertUnits(float value, int32_t fromMode, int32_t toMode, bool vertical = false,
                   bool onPrinter = false);

}  // namespace qz
