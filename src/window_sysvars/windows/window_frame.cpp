#include "window_sysvars/windows/window_frame.h"

#include <cmath>

#include "core/expressions/units.h"
#include "display/x11/desktop.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

int FramePixels(double twips, double twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace

bool WindowExists(int64_t window) {
  if (window <= 0) return false;
  return forms::FormByHandle(window) || TheDesktop().Exists(static_cast<WindowId>(window));
}

std::optional<QRect> WindowFrame(int64_t window) {
  if (const forms::Form* form = forms::FormByHandle(window)) {
    const QRectF twips = form->OuterTwips();
    const UnitMetrics& units = Units();
    return QRect(FramePixels(twips.x(), units.twipsPerPixelX),
                 FramePixels(twips.y(), units.twipsPerPixelY),
                 FramePixels(twips.width(), units.twipsPerPixelX),
                 FramePixels(twips.height(), units.twipsPerPixelY));
  }
  if (window <= 0) return std::nullopt;
  return TheDesktop().FrameRect(static_cast<WindowId>(window));
}

void MoveWindowFrame(int64_t window, const QRect& frame) {
  if (forms::Form* form = forms::FormByHandle(window)) {
    const UnitMetrics& units = Units();
    form->SetOuterTwips(QRectF(frame.x() * units.twipsPerPixelX, frame.y() * units.twipsPerPixelY,
                               frame.width() * units.twipsPerPixelX,
                               frame.height() * units.twipsPerPixelY));
    return;
  }
  if (window > 0) TheDesktop().MoveFrame(static_cast<WindowId>(window), frame);
}

}  // namespace qz
