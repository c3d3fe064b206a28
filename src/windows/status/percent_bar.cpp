#include "windows/status/percent_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "pictures/drawing/gradient.h"
#include "pictures/picture.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

constexpr double kDefaultMaximum = 100;
constexpr int16_t kGradientBands = 32;
constexpr int16_t kLeftToRight = 1;
constexpr int32_t kWindowColour = static_cast<int32_t>(0x80000005u);
constexpr double kUnitsPerSegment = 5;

double UsableMaximum(double maximum) {
  return std::isfinite(maximum) && maximum > 0 ? maximum : kDefaultMaximum;
}

QRgb PixelOf(int32_t colour) {
  return ColorToPixel(colour < 0 ? GetSysColor(colour & 0xFF) : colour);
}

}  // namespace

int16_t ClampedBarValue(int16_t value, double maximum) {
  const double top = UsableMaximum(maximum);
  if (value < 0) return 0;
  if (value > top) return static_cast<int16_t>(std::min(std::round(top), 32767.0));
  return value;
}

int16_t DrawPercentBar(QImage& picture, QRgb background, int16_t value, bool gradient,
                       double maximum, int32_t colour) {
  const int16_t shown = ClampedBarValue(value, maximum);
  picture.fill(background);
  const int width = picture.width();
  const int height = picture.height();
  if (width <= 0 || height <= 0) return shown;
  const double unit = width / UsableMaximum(maximum);
  const double filled = std::min(unit * shown, static_cast<double>(width));
  if (filled <= 0) return shown;
  if (gradient) {
    FillGradient(picture, kLeftToRight, colour, kWindowColour, 0, 0, static_cast<float>(filled),
                 static_cast<float>(height), kGradientBands);
    return shown;
  }
  QPainter painter(&picture);
  painter.fillRect(QRectF(0, 0, filled, height), QColor(PixelOf(colour)));
  const int step = std::max(1L, std::lround(unit * kUnitsPerSegment));
  painter.setPen(QColor(background));
  for (int x = step; x <= filled; x += step) painter.drawLine(x, 0, x, height - 1);
  return shown;
}

PercentBar::PercentBar(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PercentBar::Draw(int16_t value, bool gradient, double maximum, int32_t colour) {
  const QSize inner = contentsRect().size();
  if (picture_.size() != inner) picture_ = QImage(inner, QImage::Format_RGB32);
  value_ = DrawPercentBar(picture_, palette().color(QPalette::Window).rgb(), value, gradient,
                          maximum, colour);
  drawn_ = true;
  gradient_ = gradient;
  maximum_ = maximum;
  colour_ = colour;
  update();
}

void PercentBar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(contentsRect().topLeft(), picture_);
}

void PercentBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (drawn_) Draw(value_, gradient_, maximum_, colour_);
}

}  // namespace qz
