#include "window_commands/desktop/foreign_window_cmd.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "display/x11/desktop.h"
#include "model/script/script_line.h"
#include "services/window_service.h"
#include "window_commands/desktop/desktop_helpers.h"

namespace qz {
namespace {

// Further than any screen reaches; keeps absurd lengths ("X 1e12") in range.
constexpr double kMaxForeignPixels = 1.0e6;

struct ForeignPlacement {
  std::optional<int> left;
  std::optional<int> top;
  int width = 0;
  int height = 0;
  bool moved = false;
  bool centre = false;
  bool activate = false;
};

// A length option in pixels: the script's unit, converted through twips as the
// script's lengths are; negative positions count from the far screen edge.
int ForeignPixels(const std::string& value, bool vertical, bool fromFarEdge) {
  const double mm =
      ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
  const double twipsPerPixel = vertical ? Units().twipsPerPixelY : Units().twipsPerPixelX;
  double pixels = mm * kTwipsPerMm / twipsPerPixel;
  if (!std::isfinite(pixels)) pixels = 0;
  if (fromFarEdge && pixels < 0) {
    const QSize screen = TheDesktop().ScreenSize();
    pixels += vertical ? screen.height() : screen.width();
  }
  return static_cast<int>(std::lround(std::clamp(pixels, -kMaxForeignPixels, kMaxForeignPixels)));
}

int ForeignPercent(const std::string& value) {
  const double percent = CalcExpr(value);
  if (!std::isfinite(percent)) return 0;
  return static_cast<int>(std::lround(std::clamp(percent, -1000.0, 1000.0)));
}

WindowId ForeignTarget(int64_t handle) { return handle > 0 ? static_cast<WindowId>(handle) : 0; }

void RestoreForeign(WindowId window) {
  Desktop& desktop = TheDesktop();
  desktop.SetState(window, DesktopState::kMaximized, false);
  if (!desktop.Visible(window) || desktop.HasState(window, DesktopState::kHidden)) {
    desktop.Activate(window);
  }
}

// The options that end the command after acting; true when it ended.
bool ActAndEndForeign(char option, WindowId window) {
  Desktop& desktop = TheDesktop();
  switch (option) {
    case 'C':
      desktop.Close(window);
      return true;
    case 'I':
      desktop.Iconify(window);
      return true;
    case 'M':
      desktop.SetState(window, DesktopState::kMaximized, true);
      return true;
    case 'R':
      RestoreForeign(window);
      return true;
    default:
      return false;
  }
}

void PlaceForeign(WindowId window, const ForeignPlacement& placement) {
  Desktop& desktop = TheDesktop();
  const std::optional<QRect> outer = desktop.FrameRect(window);
  if (!outer) return;
  QRect frame(placement.left.value_or(outer->x()), placement.top.value_or(outer->y()),
              placement.width != 0 ? placement.width : outer->width(),
              placement.height != 0 ? placement.height : outer->height());
  if (placement.moved) desktop.MoveFrame(window, frame);
  if (placement.centre) {
    const QSize screen = desktop.ScreenSize();
    frame.moveTo((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    desktop.MoveFrame(window, frame);
  }
}

}  // namespace

int ForeignWindowCmd(clScriptLine& line) {
  int64_t target = static_cast<int64_t>(TheDesktop().ActiveWindow());
  ForeignPlacement placement;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    const char option = name.empty() ? '\0' : name[0];
    if (ActAndEndForeign(option, ForeignTarget(target))) return 0;
    switch (option) {
      case 'X':
        placement.left = ForeignPixels(value, false, true);
        placement.moved = true;
        break;
      case 'Y':
        placement.top = ForeignPixels(value, true, true);
        placement.moved = true;
        break;
      case 'W':
        placement.width = ForeignPixels(value, false, false);
        placement.moved = true;
        break;
      case 'H':
        placement.height = ForeignPixels(value, true, false);
        placement.moved = true;
        break;
      case 'T': {
        gTargetWnd() = 0;
        bool next = false;
        Windows().FindTargetWindow(value, next);
        target = gTargetWnd();
        if (target == 0) return 0;
        break;
      }
      case 'A':
        placement.activate = true;
        break;
      case 'Z':
        placement.centre = true;
        break;
      case 'N':
        SetWindowTitle(target, value);
        break;
      case 'P':
        SetWindowTransparency(target, ForeignPercent(value), -1);
        break;
      default:
        break;
    }
  }
  PlaceForeign(ForeignTarget(target), placement);
  if (placement.activate) TheDesktop().Activate(ForeignTarget(target));
  return 0;
}

}  // namespace qz
