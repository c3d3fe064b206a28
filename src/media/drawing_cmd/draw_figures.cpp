#include "media/drawing_cmd/draw_figures.h"

#include <QPolygon>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "pictures/drawing/draw_edge.h"
#include "pictures/drawing/flood_fill.h"
#include "pictures/drawing/gradient.h"
#include "pictures/drawing/themed_drawing.h"
#include "pictures/picture.h"
#include "platform/text/number.h"

namespace qz {
namespace {

constexpr int kDrawGradientBands = 128;

// Halves to even, held within the drawing range.
int RoundPx(float pixels) { return ToDrawPx(pixels, 1); }

// The pixel box of a figure whose right and bottom edges lie outside it (as
// Windows draws them), as the rectangle QPainter strokes: a stroke covers one
// pixel more than the width. Empty when the box has no area.
QRect FigureBox(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right - left < 1 || bottom - top < 1) return {};
  return QRect(left, top, right - left - 1, bottom - top - 1);
}

QRect MmBox(const DrawState& state) {
  return FigureBox(ToDrawPx(state.X, state.pxX), ToDrawPx(state.Y, state.pxY),
                   ToDrawPx(state.X + state.W, state.pxX), ToDrawPx(state.Y + state.H, state.pxY));
}

bool RoundsToZero(float angle) { return std::nearbyint(angle) == 0; }

// QPainter's angles (sixteenths of a degree, counter-clockwise from three
// o'clock) of a pie or chord running clockwise from a1 to a2, angles counted
// clockwise from the top. A point at |t| degrees on the ellipse lies at the
// ellipse angle 90 - |t|, so the figure starts there for a2.
std::pair<int, int> PieAngles(float a1, float a2) {
  const double from = std::fabs(double(a1));
  const double to = std::fabs(double(a2));
  double span = std::fmod(to - from, 360.0);
  if (span <= 0) span += 360.0;
  const double start = std::fmod(90.0 - to, 360.0);
  return {static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16))};
}

// Reads a list of ";"-separated expressions, at most count of them.
std::vector<float> ListValues(std::string_view text, size_t count) {
  std::vector<float> values;
  for (std::string_view item : SplitAt(text, ";")) {
    if (values.size() == count) break;
    values.push_back(static_cast<float>(CalcExpr(item)));
  }
  return values;
}

int ScriptUnitToPx(float value, bool vertical) {
  return RoundPx(ConvertUnits(value, scale::kUser, scale::kPixels, vertical));
}

void FloodFillAt(DrawState& state, DrawSurface& surface) {
  surface.SetFillStyle(0);
  QImage* pixels = surface.Pixels(true);
  const QPoint start(ToDrawPx(state.X, state.pxX), ToDrawPx(state.Y, state.pxY));
  // A point off the surface has no colour: nothing is found and nothing filled.
  if (!pixels || !pixels->rect().contains(start)) return;
  state.C = PixelToColor(pixels->pixel(start));
  FloodFill(*pixels, start, ColorToPixel(surface.FillColor()));
  surface.Refresh();
}

void DrawPolygon(DrawState& state, DrawSurface& surface) {
  std::vector<float> xs{state.A1};
  std::vector<float> ys{state.A2};
  if (state.text1.find(';') != std::string::npos && state.text2.find(';') != std::string::npos) {
    const size_t shorter =
        std::min(SplitAt(state.text1, ";").size(), SplitAt(state.text2, ";").size());
    xs = ListValues(state.text1, shorter);
    ys = ListValues(state.text2, shorter);
    state.A1 = xs.front();
    state.A2 = ys.front();
  }
  QPolygon points;
  points << QPoint(ToDrawPx(state.X, state.pxX), ToDrawPx(state.Y, state.pxY))
         << QPoint(ToDrawPx(state.W, state.pxX), ToDrawPx(state.H, state.pxY));
  for (size_t i = 0; i < xs.size(); ++i) {
    points << QPoint(ScriptUnitToPx(xs[i], false), ScriptUnitToPx(ys[i], true));
  }
  if (state.edges) {
    const int width = ToDrawPx(static_cast<float>(surface.ScaleWidth()), state.pxX);
    const int height = ToDrawPx(static_cast<float>(surface.ScaleHeight()), state.pxY);
    for (QPoint& point : points) {
      if (point.x() < 0) point.rx() += width;
      if (point.y() < 0) point.ry() += height;
    }
  }
  surface.Figure(points.boundingRect(), [&](QPainter& painter) { painter.drawPolygon(points); });
  surface.Refresh();
}

}  // namespace

void DrawEllipse(DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  surface->SetForeColor(state.C);
  surface->SetFillColor(state.C);
  if (!RoundsToZero(state.A1) || !RoundsToZero(state.A2)) {
    // Pies and chords take a box one pixel larger than the ellipse's.
    const QRect box =
        surface->InsideFrame(FigureBox(ToDrawPx(state.X, state.pxX), ToDrawPx(state.Y, state.pxY),
                                       RoundPx((state.X + state.W) * state.pxX + 1),
                                       RoundPx((state.Y + state.H) * state.pxY + 1)));
    const auto [start, span] = PieAngles(state.A1, state.A2);
    if (!box.isNull()) {
      surface->Figure(box, [&, start = start, span = span](QPainter& painter) {
        state.chord ? painter.drawChord(box, start, span) : painter.drawPie(box, start, span);
      });
    }
  } else if (const QRect box = surface->InsideFrame(MmBox(state)); !box.isNull()) {
    surface->Figure(box, [&](QPainter& painter) { painter.drawEllipse(box); });
  }
  surface->SetForeColor(0);
  if (!state.printer) surface->Refresh();
}

bool DrawRectangle(DrawState& state, const clScriptLine& line) {
  DrawSurface* surface = state.Surface();
  if (!surface) return true;
  if (state.holdsThemedFrame && ThemesEnabled()) {
    std::string caption = line.GetOption("O", true);
    ReplaceText(caption, "\xB6", "\r\n");
    surface->SetFontTransparent(false);
    if (QImage* pixels = surface->Pixels(false)) {
      DrawThemedFrame(*pixels, dynamic_cast<const QWidget*>(surface), ToDrawPx(state.X, state.pxX),
                      ToDrawPx(state.Y, state.pxY), ToDrawPx(state.W, state.pxX),
                      ToDrawPx(state.H, state.pxY), caption);
    }
    surface->SetFontTransparent(true);
    surface->Refresh();
    return false;
  }
  surface->SetFillColor(state.C);
  if (state.R8 != 0) {
    surface->SetForeColor(state.C);
    if (const QRect box = surface->InsideFrame(MmBox(state)); !box.isNull()) {
      const double rx = state.R8 * state.pxX / 2.0;
      const double ry = state.R8 * state.pxY / 2.0;
      surface->Figure(box, [&](QPainter& painter) { painter.drawRoundedRect(box, rx, ry); });
    }
    if (!state.printer) surface->Refresh();
    return true;
  }
  surface->Line(state.X, state.Y, state.X + state.W - 1 / state.pxX,
                state.Y + state.H - 1 / state.pxY, state.C, true);
  if (!state.printer) surface->Refresh();
  return true;
}

void DrawEdgeOrGradient(DrawState& state, const std::string& value) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  const double v = StrToNumber(value);
  QImage* pixels = surface->Pixels(false);
  if (!pixels) return;
  if (v >= 12) {
    const std::optional<int32_t> whole = RoundToInt32(v);
    if (!whole) return;
    const auto flags = static_cast<int16_t>((*whole / 4 - 3) & 3);
    FillGradient(*pixels, flags, state.C, state.M == -1 ? 0 : state.M, state.X * state.pxX,
                 state.Y * state.pxY, state.W * state.pxX, state.H * state.pxY, kDrawGradientBands);
  } else {
    const std::optional<int32_t> type = RoundToInt32(v);
    if (!type) return;
    const QRect box(QPoint(ToDrawPx(state.X, state.pxX), ToDrawPx(state.Y, state.pxY)),
                    QPoint(ToDrawPx(state.X + state.W, state.pxX) - 1,
                           ToDrawPx(state.Y + state.H, state.pxY) - 1));
    surface->Plain([&](QPainter& painter) { DrawEdge(painter, box, *type); });
  }
  if (!state.printer) surface->Refresh();
}

void DrawLineOrPoint(DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  if (state.W != 0 || state.H != 0) {
    surface->Line(state.X, state.Y, state.X + state.W, state.Y + state.H, state.C, false);
  } else {
    surface->PSet(state.X, state.Y, state.C);
  }
  if (!state.printer) surface->Refresh();
}

void DrawPolygonOrFill(DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  if (state.printer && surface->CurrentX() == 0) surface->Print(" ");
  surface->SetForeColor(state.C);
  surface->SetFillColor(state.C);
  if (state.W == 0 && state.H == 0 && state.A1 == 0) {
    FloodFillAt(state, *surface);
  } else {
    DrawPolygon(state, *surface);
  }
}

void ClearSurface(DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (surface && !state.printer) surface->Cls();
}

}  // namespace qz
