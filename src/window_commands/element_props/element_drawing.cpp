// The setter's actions on an element's drawing surface: its picture, a picture
// effect, single points and a grid.
#include <QPainter>
#include <cmath>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "pictures/effects/image_effect.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_build.h"
#include "window_commands/element_props/element_actions.h"
#include "windows/forms/controls/element_button.h"
#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

forms::Surface& SurfaceOf(const forms::Control& element) {
  forms::Surface* surface = element.GetSurface();
  if (!surface) RaiseError(err::kNoSuchMember);
  return *surface;
}

bool HoldsPicture(const forms::Control& element) {
  return element.GetSurface() || dynamic_cast<forms::ElementButton*>(element.Widget());
}

// The element's picture: a button's, an image's own, a picture box's background.
QImage PictureOf(const forms::Control& element) {
  if (auto* button = dynamic_cast<forms::ElementButton*>(element.Widget())) {
    return button->Picture();
  }
  forms::Surface* surface = element.GetSurface();
  return element.Kind() == forms::ControlKind::kImage ? surface->Picture() : surface->Background();
}

void AssignPicture(forms::Control& element, const QImage& picture) {
  if (auto* button = dynamic_cast<forms::ElementButton*>(element.Widget())) {
    button->SetPicture(picture);
  } else if (element.Kind() == forms::ControlKind::kImage) {
    element.GetSurface()->SetPicture(picture);
  } else {
    // A picture box shows its picture under what is drawn on it.
    element.GetSurface()->SetBackground(picture);
  }
}

// Two numbers separated by ";" or ",", each an expression.
std::pair<double, double> TwoNumbers(const std::string& value) {
  std::string first;
  std::string second;
  std::string rest = "~~";
  std::string unused;
  SplitParams(value, first, second, rest, unused);
  return {CalcExpr(first), CalcExpr(second)};
}

QColor ForeColour(const forms::Control& element) {
  std::string value;
  element.Get("ForeColor", value);
  const auto number = static_cast<uint32_t>(StrToNumber(value));
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

// The positions step, 2 * step, ... up to limit, in pixels. Steps closer than a
// pixel give every pixel from the first on, which is what they would draw.
template <class Draw>
void EachGridLine(double stepMm, double limitMm, int (*toPx)(double), Draw draw) {
  if (!(stepMm > 0)) return;
  const int limitPx = toPx(limitMm);
  if (toPx(stepMm) < 1) {
    for (int px = toPx(stepMm); px <= limitPx; ++px) draw(px);
    return;
  }
  for (int k = 1; k * stepMm <= limitMm; ++k) draw(toPx(k * stepMm));
}

}  // namespace

void SetElementPicture(forms::Control& element, const std::string& value, const std::string&) {
  if (!HoldsPicture(element)) RaiseError(err::kNoSuchMember);
  const QImage picture = LoadElementPicture(value, 0, 0, -1);
  if (!picture.isNull()) AssignPicture(element, picture);
}

void ApplyEffect(forms::Control& element, const std::string& value, const std::string&) {
  if (!HoldsPicture(element)) RaiseError(err::kNoSuchMember);
  Picture picture = Picture::Bitmap(PictureOf(element));
  F_WSSonst& service = ServiceWindow();
  ApplyImageEffect(picture, value, service.TempPic, service.TempPic2);
  AssignPicture(element, picture.Shown());
}

void DrawPoint(forms::Control& element, const std::string& value, const std::string&) {
  forms::Surface& surface = SurfaceOf(element);
  const auto [x, y] = TwoNumbers(value);
  QPainter painter(&surface.Image());
  painter.setPen(ForeColour(element));
  painter.drawPoint(forms::MmToPxX(x), forms::MmToPxY(y));
  painter.end();
  surface.update();
}

void DrawGrid(forms::Control& element, const std::string& value, const std::string&) {
  forms::Surface& surface = SurfaceOf(element);
  const auto [dx, dy] = TwoNumbers(value);
  const double width = forms::PxToMmX(surface.width());
  const double height = forms::PxToMmY(surface.height());
  QPainter painter(&surface.Image());
  painter.setPen(Qt::black);
  const int bottom = forms::MmToPxY(height);
  const int right = forms::MmToPxX(width);
  EachGridLine(dx, width, forms::MmToPxX, [&](int x) { painter.drawLine(x, 0, x, bottom); });
  EachGridLine(dy, height, forms::MmToPxY, [&](int y) { painter.drawLine(0, y, right, y); });
  painter.end();
  surface.update();
}

}  // namespace qz
