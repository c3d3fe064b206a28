#include "pictures/drawing/draw_surface.h"

#include <QFontMetrics>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "pictures/picture.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int32_t kMaxColour = 0xFFFFFF;
constexpr int32_t kMaxDrawWidth = 32767;

bool WholeIn(double value, int lowest, int highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

QColor DrawColour(int32_t colour) { return QColor::fromRgb(ColorToPixel(colour)); }

// The dash patterns of the line styles 1 to 4 in pixels (dash, gap, ...).
QVector<qreal> DashPattern(int32_t style) {
  switch (style) {
    case 1:
      return {18, 6};
    case 2:
      return {3, 3};
    case 3:
      return {9, 6, 3, 6};
    default:
      return {9, 3, 3, 3, 3, 3};
  }
}

Qt::BrushStyle HatchOf(int32_t fillStyle) {
  switch (fillStyle) {
    case 2:
      return Qt::HorPattern;
    case 3:
      return Qt::VerPattern;
    case 4:
      return Qt::BDiagPattern;
    case 5:
      return Qt::FDiagPattern;
    case 6:
      return Qt::CrossPattern;
    default:
      return Qt::DiagCrossPattern;
  }
}

}  // namespace

int ToDrawPx(float v, float factor) {
  const float pixels = v * factor;
  if (!std::isfinite(pixels)) return pixels < 0 ? -kMaxDrawPx : kMaxDrawPx;
  const float rounded = std::nearbyint(pixels);
  return static_cast<int>(std::clamp(rounded, float(-kMaxDrawPx), float(kMaxDrawPx)));
}

bool DrawSurface::SetForeColor(int32_t colour) {
  if (colour < 0 || colour > kMaxColour) return false;
  foreColor_ = colour;
  return true;
}

bool DrawSurface::SetFillColor(int32_t colour) {
  if (colour < 0 || colour > kMaxColour) return false;
  fillColor_ = colour;
  return true;
}

bool DrawSurface::SetFillStyle(int32_t style) {
  if (style < 0 || style > 7) return false;
  fillStyle_ = style;
  return true;
}

bool DrawSurface::SetDrawWidth(double width) {
  if (!WholeIn(width, 1, kMaxDrawWidth)) return false;
  drawWidth_ = static_cast<int32_t>(std::nearbyint(width));
  return true;
}

bool DrawSurface::SetDrawStyle(double style) {
  if (!WholeIn(style, 0, 6)) return false;
  drawStyle_ = static_cast<int32_t>(std::nearbyint(style));
  return true;
}

bool DrawSurface::SetDrawMode(double mode) {
  if (!WholeIn(mode, 1, 16)) return false;
  drawMode_ = static_cast<int32_t>(std::nearbyint(mode));
  return true;
}

void DrawSurface::SetCurrent(float x, float y) {
  currentX_ = x;
  currentY_ = y;
}

QPen DrawSurface::Pen() const {
  if (drawStyle_ == 5) return QPen(Qt::NoPen);
  QPen pen(DrawColour(foreColor_), drawWidth_);
  if (drawWidth_ > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else if (drawStyle_ >= 1 && drawStyle_ <= 4) {
    // Windows draws the dashed styles only with thin pens; wider ones are solid.
    pen.setDashPattern(DashPattern(drawStyle_));
  }
  return pen;
}

QBrush DrawSurface::Brush() const {
  if (fillStyle_ == 1) return QBrush(Qt::NoBrush);
  if (fillStyle_ == 0) return QBrush(DrawColour(fillColor_));
  return QBrush(DrawColour(fillColor_), HatchOf(fillStyle_));
}

void DrawSurface::Plain(const std::function<void(QPainter&)>& draw) {
  Paint([&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (textMask_) painter.setClipRegion(*textMask_);
    draw(painter);
  });
}

QRect DrawSurface::InsideFrame(const QRect& box) const {
  if (drawStyle_ != 6 || drawWidth_ < 2) return box;
  const int inset = drawWidth_ / 2;
  return box.adjusted(inset, inset, -inset, -inset);
}

void DrawSurface::Figure(const QRect& bounds, const std::function<void(QPainter&)>& draw) {
  const auto setUp = [&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Pen());
    painter.setBrush(Brush());
  };
  if (drawMode_ != kXorPen) {
    Plain([&](QPainter& painter) {
      setUp(painter);
      draw(painter);
    });
    return;
  }
  // The figure is drawn on a layer first, so that every pixel it covers is
  // combined once, also where the outline lies over the fill.
  const int margin = drawWidth_ + 1;
  QImage* pixels = Pixels(false);
  const QRect area = bounds.normalized().adjusted(-margin, -margin, margin, margin);
  const QRect part = pixels ? area.intersected(pixels->rect()) : area;
  if (part.isEmpty()) return;
  MakeOpaque(part);
  QImage layer(part.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter painter(&layer);
    painter.translate(-part.topLeft());
    setUp(painter);
    draw(painter);
  }
  Plain([&](QPainter& painter) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(part.topLeft(), layer);
  });
}

void DrawSurface::Line(float x1, float y1, float x2, float y2, int32_t colour, bool box) {
  const float fx = PixelsPerMmX();
  const float fy = PixelsPerMmY();
  const QPoint from(ToDrawPx(x1, fx), ToDrawPx(y1, fy));
  const QPoint to(ToDrawPx(x2, fx), ToDrawPx(y2, fy));
  const int32_t fore = foreColor_;
  foreColor_ = colour;
  // Both corners belong to the box whatever their order (QRect::normalized
  // would move a corner given in reverse by one pixel).
  const QRect area(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                   QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
  Figure(area, [&](QPainter& painter) {
    if (!box) {
      painter.setBrush(Qt::NoBrush);
      painter.drawLine(from, to);
      return;
    }
    // A stroked rectangle covers its width plus one pixel: both corners are
    // part of the box.
    painter.drawRect(
        InsideFrame(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1)));
  });
  foreColor_ = fore;
  SetCurrent(x2, y2);
}

void DrawSurface::PSet(float x, float y, int32_t colour) {
  const QPoint point(ToDrawPx(x, PixelsPerMmX()), ToDrawPx(y, PixelsPerMmY()));
  const int32_t fore = foreColor_;
  foreColor_ = colour;
  Figure(QRect(point, point), [&](QPainter& painter) { painter.drawPoint(point); });
  foreColor_ = fore;
  SetCurrent(x, y);
}

void DrawSurface::Cls() {
  ClearDrawing();
  SetCurrent(0, 0);
  Refresh();
}

void DrawSurface::Print(std::string_view ansiText) {
  const float fx = PixelsPerMmX();
  const float fy = PixelsPerMmY();
  const QFont font = Font();
  const QFontMetrics metrics(font, MetricsDevice());
  std::string_view rest = ansiText;
  bool pageFull = false;
  // One painting per page; a line that does not fit ends the page's painting.
  const auto paintPage = [&](QPainter& painter) {
    painter.setFont(font);
    painter.setPen(DrawColour(foreColor_));
    while (true) {
      const size_t end = rest.find("\r\n");
      const int x = ToDrawPx(currentX_, fx);
      const int y = ToDrawPx(currentY_, fy);
      if (LinePassesPageBottom(y, metrics.height())) {
        pageFull = true;
        return;
      }
      const QString piece = AnsiToQString(rest.substr(0, end));
      const int width = metrics.horizontalAdvance(piece);
      if (!fontTransparent_)
        painter.fillRect(x, y, width, metrics.height(), DrawColour(BackColor()));
      painter.drawText(x, y + metrics.ascent(), piece);
      currentX_ += width / fx;
      if (end == std::string_view::npos) return;
      currentX_ = 0;
      currentY_ += metrics.height() / fy;
      rest.remove_prefix(end + 2);
    }
  };
  Plain(paintPage);
  while (pageFull) {
    pageFull = false;
    const float x = currentX_;
    NextPage();
    currentX_ = x;
    Plain(paintPage);
  }
}

bool DrawSurface::LinePassesPageBottom(int topPx, int heightPx) const {
  const std::optional<int> bottom = PageBottomPx();
  return bottom && topPx > 0 && topPx + heightPx > *bottom;
}

double DrawSurface::TextWidth(std::string_view ansiText) const {
  const QFontMetrics metrics(Font(), MetricsDevice());
  int widest = 0;
  std::string_view rest = ansiText;
  while (true) {
    const size_t end = rest.find("\r\n");
    widest = std::max(widest, metrics.horizontalAdvance(AnsiToQString(rest.substr(0, end))));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return widest / static_cast<double>(PixelsPerMmX());
}

double DrawSurface::TextHeight(std::string_view ansiText) const {
  const QFontMetrics metrics(Font(), MetricsDevice());
  size_t lines = 1;
  for (size_t at = ansiText.find("\r\n"); at != std::string_view::npos;
       at = ansiText.find("\r\n", at + 2)) {
    ++lines;
  }
  return static_cast<double>(lines) * metrics.height() / static_cast<double>(PixelsPerMmY());
}

void DrawSurface::PaintPicture(const QImage& picture, float x, float y, float width, float height,
                               float sourceX, float sourceY, float sourceWidth,
                               float sourceHeight) {
  const float fx = PixelsPerMmX();
  const float fy = PixelsPerMmY();
  const QRect source = QRect(ToDrawPx(sourceX, fx), ToDrawPx(sourceY, fy),
                             ToDrawPx(sourceWidth, fx), ToDrawPx(sourceHeight, fy))
                           .intersected(picture.rect());
  const int left = ToDrawPx(x, fx);
  const int top = ToDrawPx(y, fy);
  const int w = ToDrawPx(width, fx);
  const int h = ToDrawPx(height, fy);
  if (source.isEmpty() || w == 0 || h == 0) return;
  const QImage part = picture.copy(source).mirrored(w < 0, h < 0);
  const QRect target(std::min(left, left + w), std::min(top, top + h), std::abs(w), std::abs(h));
  Plain([&](QPainter& painter) { painter.drawImage(target, part); });
}

}  // namespace qz
