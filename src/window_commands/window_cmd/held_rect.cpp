#include "window_commands/window_cmd/held_rect.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/expressions/units.h"
#include "windows/forms/form_units.h"

namespace qz {
namespace {

// Window positions beyond this many millimetres (about 17 m) are no place a
// window can stand at.
constexpr double kFarthestMm = 1e6 / kTwipsPerMm;

double& Position(HeldRect& held, bool vertical) { return vertical ? held.top : held.left; }
double& Extent(HeldRect& held, bool vertical) { return vertical ? held.height : held.width; }
double ScreenExtent(const QSizeF& screen, bool vertical) {
  return vertical ? screen.height() : screen.width();
}

// Infinite values are held to the limits like any other large one.
double NotNan(double value) { return std::isnan(value) ? 0 : value; }

// The largest outer size of a window, in millimetres: the screens' whole extent
// and the frame around it, as far as a user could drag a window's edges.
QSizeF LargestOuterMm(const forms::Form& form) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize pixels = screen ? screen->virtualSize() : QSize(1920, 1080);
  const QSizeF frame = FrameMm(form);
  return {forms::PxToMmX(pixels.width()) + frame.width(),
          forms::PxToMmY(pixels.height()) + frame.height()};
}

}  // namespace

float SingleLength(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

QSizeF ScreenMm() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->geometry();
  return {forms::PxToMmX(area.width()), forms::PxToMmY(area.height())};
}

QSizeF FrameMm(const forms::Form& form) {
  const HeldRect outer = OuterRectMm(form);
  return {std::max(0.0, outer.width - form.ScaleWidth()),
          std::max(0.0, outer.height - form.ScaleHeight())};
}

HeldRect OuterRectMm(const forms::Form& form) { return OuterRectMmIn(form, form.WmFrame()); }

HeldRect HeldRectOfTwips(const QRectF& twips) {
  return {twips.x() / kTwipsPerMm, twips.y() / kTwipsPerMm, twips.width() / kTwipsPerMm,
          twips.height() / kTwipsPerMm};
}

HeldRect OuterRectMmIn(const forms::Form& form, const QMargins& wmFrame) {
  return HeldRectOfTwips(form.OuterTwipsIn(wmFrame));
}

void GivePosition(WindowRequest& request, bool vertical, double mm, const QSizeF& screen,
                  double allowance) {
  if (mm < 0 && !request.absolute) mm += ScreenExtent(screen, vertical);
  Position(request.held, vertical) = mm - allowance;
  request.given |= vertical ? given::kY : given::kX;
}

void GiveSize(WindowRequest& request, bool vertical, double mm, const QSizeF& screen,
              double allowance) {
  Extent(request.held, vertical) = mm;
  const int positionBit = vertical ? given::kY : given::kX;
  if (!(request.given & positionBit) && request.isNew) {
    Position(request.held, vertical) = (ScreenExtent(screen, vertical) - mm) / 2;
  }
  request.given |= vertical ? given::kH : given::kW;
  Extent(request.held, vertical) += 2 * allowance;
}

void CentreOnScreen(HeldRect& held, const QSizeF& screen) {
  held.left = (screen.width() - held.width) / 2;
  held.top = (screen.height() - held.height) / 2;
}

void ResolveNegativeSize(HeldRect& held, const QSizeF& screen) {
  if (held.width < 0) held.width = screen.width() + held.width - held.left;
  if (held.height < 0) held.height = screen.height() + held.height - held.top;
}

void ApplyHeldRect(forms::Form& form, const HeldRect& held, bool move) {
  const QSizeF largest = LargestOuterMm(form);
  const HeldRect current = OuterRectMm(form);
  const double left =
      move ? std::clamp(NotNan(held.left), -kFarthestMm, kFarthestMm) : current.left;
  const double top = move ? std::clamp(NotNan(held.top), -kFarthestMm, kFarthestMm) : current.top;
  const double width = std::clamp(NotNan(held.width), 0.0, largest.width());
  const double height = std::clamp(NotNan(held.height), 0.0, largest.height());
  form.SetOuterTwips(
      {left * kTwipsPerMm, top * kTwipsPerMm, width * kTwipsPerMm, height * kTwipsPerMm});
}

}  // namespace qz
