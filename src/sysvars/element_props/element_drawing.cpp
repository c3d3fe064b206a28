// The setter's actions on an element's drawing surface: its picture, a picture
// effect, single points and a grid.
#include <QPainter>
#include <cmath>

#include "core/expressions/expression.h"
#include "media/effects/image_effect.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/number.h"
#include "services/media_service.h"
#include "services/window_service.h"
#include "sysvars/element_props/element_actions.h"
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

void Show(forms::Surface& surface, const QImage& picture) {
  surface.Image() = picture;
  surface.update();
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

void LoadElementPicture(forms::Control& element, const std::string& value, const std::string&) {
  forms::Surface& surface = SurfaceOf(element);
  int32_t backColor = -1;
  int16_t flag = 0;
  if (!Media().LoadPictureByName(value, backColor, flag)) return;
  Show(surface, Windows().ServicePicture());
}

void ApplyEffect(forms::Control& element, const std::string& value, const std::string&) {
  forms::Surface& surface = SurfaceOf(element);
  Picture shown = Picture::Bitmap(surface.Image());
  F_WSSonst& service = ServiceWindow();
  ApplyImageEffect(shown, value, service.TempPic, service.TempPic2);
  Show(surface, shown.Shown());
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
