#include "windows/forms/controls/shape_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace qz::forms {
namespace {

constexpr int32_t kLargestColour = 0xFFFFFF;
constexpr int32_t kWidestBorder = 8192;

QColor ColourOf(int32_t colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

constexpr std::array<Qt::BrushStyle, 8> kFillPatterns = {
    Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
    Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

constexpr std::array<Qt::PenStyle, 7> kBorderStyles = {
    Qt::NoPen,       Qt::SolidLine,      Qt::DashLine,  Qt::DotLine,
    Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine,
};

// The figure's outline within the widget, inset by half the pen so that the
// whole border stays inside.
QPainterPath Outline(int32_t shape, QRectF area) {
  const bool square = shape == 1 || shape == 3 || shape == 5;
  if (square) {
    const double side = std::min(area.width(), area.height());
    area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
  }
  QPainterPath path;
  if (shape == 2 || shape == 3) {
    path.addEllipse(area);
  } else if (shape == 4 || shape == 5) {
    const double radius = std::min(area.width(), area.height()) / 6;
    path.addRoundedRect(area, radius, radius);
  } else {
    path.addRect(area);
  }
  return path;
}

}  // namespace

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ShapeWidget::Change(int32_t& setting, int32_t value, int32_t lowest, int32_t highest) {
  if (value < lowest || value > highest) return false;
  if (setting != value) {
    setting = value;
    update();
  }
  return true;
}

bool ShapeWidget::SetShape(int32_t value) { return Change(shape_, value, 0, 5); }
bool ShapeWidget::SetBackStyle(int32_t value) { return Change(backStyle_, value, 0, 1); }
bool ShapeWidget::SetFillStyle(int32_t value) { return Change(fillStyle_, value, 0, 7); }
bool ShapeWidget::SetBorderStyle(int32_t value) { return Change(borderStyle_, value, 0, 6); }
bool ShapeWidget::SetBorderWidth(int32_t value) {
  return Change(borderWidth_, value, 1, kWidestBorder);
}
bool ShapeWidget::SetBorderColor(int32_t value) {
  return Change(borderColor_, value, 0, kLargestColour);
}
bool ShapeWidget::SetFillColor(int32_t value) {
  return Change(fillColor_, value, 0, kLargestColour);
}
bool ShapeWidget::SetBackColor(int32_t value) {
  return Change(backColor_, value, 0, kLargestColour);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool border = borderStyle_ != 0;
  const double pen = border ? borderWidth_ : 0;
  const QRectF area = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  const QPainterPath outline = Outline(shape_, area);
  if (shape_ >= 2) painter.setRenderHint(QPainter::Antialiasing);
  if (backStyle_ == 1) painter.fillPath(outline, ColourOf(backColor_));
  if (kFillPatterns[fillStyle_] != Qt::NoBrush) {
    painter.fillPath(outline, QBrush(ColourOf(fillColor_), kFillPatterns[fillStyle_]));
  }
  if (!border) return;
  // Patterned borders are drawn one pixel wide, as the classic shapes draw them.
  const int width = kBorderStyles[borderStyle_] == Qt::SolidLine ? borderWidth_ : 1;
  QPen line(ColourOf(borderColor_), width, kBorderStyles[borderStyle_]);
  line.setJoinStyle(Qt::MiterJoin);
  painter.setPen(line);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
}

}  // namespace qz::forms
