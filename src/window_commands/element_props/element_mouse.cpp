#include "window_commands/element_props/element_mouse.h"

#include <QWidget>
#include <cmath>
#include <optional>

#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "platform/text/number.h"
#include "windows/forms/form.h"

namespace qz {
namespace {

bool HasOwnWindow(forms::ControlKind kind) {
  return kind != forms::ControlKind::kLabel && kind != forms::ControlKind::kImage &&
         kind != forms::ControlKind::kShape;
}

// The mouse in millimetres of the container's client area, and whether it lies
// inside the current script window, as GetViewMousePos measures it.
bool MouseInContainer(const forms::Control& element, float& x, float& y) {
  const forms::Control* container = HasOwnWindow(element.Kind()) ? element.Container() : nullptr;
  int64_t window = element.Owner().Handle();
  const bool inside = GetViewMousePos(x, y, window);
  if (!container || !container->Widget()) return inside;
  const QPoint client = container->Widget()->mapFromGlobal(Views().CursorPos());
  const UnitMetrics& units = Units();
  x = static_cast<float>(client.x() * units.twipsPerPixelX / kTwipsPerMm);
  y = static_cast<float>(client.y() * units.twipsPerPixelY / kTwipsPerMm);
  return inside;
}

double RoundTo6(double value) { return std::nearbyint(value * 1e6) / 1e6; }

}  // namespace

std::string ElementMousePos(const forms::Control& element, bool vertical, bool pixels) {
  float x = 0;
  float y = 0;
  if (!MouseInContainer(element, x, y)) return "0";
  const QRectF box = element.Geometry();
  const double offsetY = y - box.top();
  const double offsetX = x - box.left();
  if (offsetY < 0 || offsetY > box.height() || offsetX < 0 || offsetX > box.width()) return {};
  double offset = vertical ? offsetY : offsetX;
  if (pixels) {
    const UnitMetrics& units = Units();
    const double twipsPerPixel = vertical ? units.twipsPerPixelY : units.twipsPerPixelX;
    offset = std::nearbyint(offset * kTwipsPerMm / twipsPerPixel);
  }
  return FormatNumber(RoundTo6(offset));
}

}  // namespace qz
