#include "pictures/cards/card_renderer.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "pictures/picture.h"

namespace qz {
namespace {

enum Suit { kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3 };

constexpr QRectF kCardRect(0.5, 0.5, kCardWidth - 1, kCardHeight - 1);
constexpr qreal kCornerRadius = 4;
const QColor kRed(200, 0, 0);
const QColor kInk(Qt::black);

bool IsRed(int suit) { return suit == kDiamonds || suit == kHearts; }

// A suit symbol filling a box of width x height centred on (0, 0).
QPainterPath SuitPath(int suit, qreal width, qreal height) {
  QPainterPath path;
  const qreal w = width / 2;
  const qreal h = height / 2;
  switch (suit) {
    case kDiamonds:
      path.moveTo(0, -h);
      path.lineTo(w * 0.8, 0);
      path.lineTo(0, h);
      path.lineTo(-w * 0.8, 0);
      path.closeSubpath();
      break;
    case kHearts:
      path.moveTo(0, h);
      path.cubicTo(-w * 0.3, h * 0.55, -w, h * 0.1, -w, -h * 0.35);
      path.cubicTo(-w, -h * 1.05, -w * 0.1, -h * 1.05, 0, -h * 0.45);
      path.cubicTo(w * 0.1, -h * 1.05, w, -h * 1.05, w, -h * 0.35);
      path.cubicTo(w, h * 0.1, w * 0.3, h * 0.55, 0, h);
      break;
    case kSpades:
      path.moveTo(0, -h);
      path.cubicTo(-w * 0.3, -h * 0.55, -w, -h * 0.2, -w, h * 0.2);
      path.cubicTo(-w, h * 0.7, -w * 0.2, h * 0.7, -w * 0.08, h * 0.35);
      path.lineTo(-w * 0.35, h);
      path.lineTo(w * 0.35, h);
      path.lineTo(w * 0.08, h * 0.35);
      path.cubicTo(w * 0.2, h * 0.7, w, h * 0.7, w, h * 0.2);
      path.cubicTo(w, -h * 0.2, w * 0.3, -h * 0.55, 0, -h);
      break;
    default: {  // clubs: three leaves and a stem
      const qreal r = w * 0.42;
      path.addEllipse(QPointF(0, -h + r), r, r);
      path.addEllipse(QPointF(-w + r, -h * 0.05 + r * 0.3), r, r);
      path.addEllipse(QPointF(w - r, -h * 0.05 + r * 0.3), r, r);
      path.addRect(QRectF(-w * 0.12, -h * 0.3, w * 0.24, h * 0.8));
      path.moveTo(0, h * 0.3);
      path.lineTo(-w * 0.38, h);
      path.lineTo(w * 0.38, h);
      path.closeSubpath();
      path.setFillRule(Qt::WindingFill);
      break;
    }
  }
  return path;
}

void DrawSuit(QPainter& painter, int suit, QPointF centre, qreal size, bool upsideDown) {
  painter.save();
  painter.translate(centre);
  if (upsideDown) painter.rotate(180);
  painter.setPen(Qt::NoPen);
  painter.setBrush(IsRed(suit) ? kRed : kInk);
  painter.drawPath(SuitPath(suit, size, size * 1.1));
  painter.restore();
}

const char* ValueText(int value) {
  static const std::array<const char*, 13> kValues = {"A", "2", "3", "4", "5", "6", "7",
                                                      "8", "9", "10", "J", "Q", "K"};
  return kValues[static_cast<size_t>(value)];
}

// The value in its box and the suit below it, once upright from the top-left and
// once turned from the bottom-right, as a card reads from either end.
void DrawValueAndSuitBothWays(QPainter& painter, int value, int suit, const QRectF& valueBox,
                              const QPointF& suitCentre, double suitSize) {
  for (const bool turned : {false, true}) {
    painter.save();
    if (turned) {
      painter.translate(kCardWidth, kCardHeight);
      painter.rotate(180);
    }
    painter.setPen(IsRed(suit) ? kRed : kInk);
    painter.drawText(valueBox, Qt::AlignCenter, QString::fromLatin1(ValueText(value)));
    DrawSuit(painter, suit, suitCentre, suitSize, false);
    painter.restore();
  }
}

// The value and a small suit at the top-left corner, and turned at the bottom-right.
void DrawIndexCorners(QPainter& painter, int value, int suit) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  DrawValueAndSuitBothWays(painter, value, suit, QRectF(1, 2, 14, 12), QPointF(8, 19), 8);
}

// The pips of the number cards: column (0 left, 1 middle, 2 right) and row from
// 0 (top) to 6 (bottom); pips below the middle are drawn upside down.
struct Pip {
  int column;
  int row;
};

const std::vector<Pip>& PipLayout(int count) {
  static const std::array<std::vector<Pip>, 11> kLayouts = {{
      {},
      {{1, 3}},
      {{1, 0}, {1, 6}},
      {{1, 0}, {1, 3}, {1, 6}},
      {{0, 0}, {2, 0}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 3}, {2, 3}, {1, 5}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 3}, {0, 4}, {2, 4}, {0, 6}, {2, 6}},
      {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 5}, {0, 6}, {2, 6}},
  }};
  return kLayouts[static_cast<size_t>(count)];
}

void DrawPips(QPainter& painter, int count, int suit) {
  constexpr qreal kColumns[] = {23, 35.5, 48};
  constexpr qreal kTop = 18;
  constexpr qreal kRowStep = 10;
  for (const Pip& pip : PipLayout(count)) {
    DrawSuit(painter, suit, QPointF(kColumns[pip.column], kTop + pip.row * kRowStep), 11,
             pip.row > 3);
  }
}

// Jack, queen and king: a framed panel with the letter and the suit, mirrored.
void DrawCourt(QPainter& painter, int value, int suit) {
  const QRectF panel(15.5, 11.5, 40, 73);
  painter.setPen(QPen(IsRed(suit) ? kRed : kInk, 1));
  painter.setBrush(QColor(250, 232, 160));
  painter.drawRect(panel);
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(panel.left(), panel.center().y()), QPointF(panel.right(), panel.center().y()));
  QFont font(QStringLiteral("DejaVu Serif"));
  font.setPixelSize(22);
  font.setBold(true);
  painter.setFont(font);
  DrawValueAndSuitBothWays(painter, value, suit, QRectF(16, 14, 26, 30), QPointF(47, 26), 10);
}

void DrawCardOutline(QPainter& painter, const QBrush& fill) {
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(kCardRect, kCornerRadius, kCornerRadius);
}

void DrawFace(QPainter& painter, int index) {
  const int value = index / 4;
  const int suit = index % 4;
  DrawCardOutline(painter, Qt::white);
  DrawIndexCorners(painter, value, suit);
  if (value == 0) {
    DrawSuit(painter, suit, QPointF(35.5, 48), 28, false);
  } else if (value < 10) {
    DrawPips(painter, value + 1, suit);
  } else {
    DrawCourt(painter, value, suit);
  }
}

// Sixteen backs: a colour and a pattern each.
void DrawBack(QPainter& painter, int back) {
  static const std::array<QColor, 8> kColors = {
      QColor(0, 60, 160), QColor(170, 20, 30), QColor(0, 110, 60),  QColor(110, 40, 140),
      QColor(0, 120, 140), QColor(180, 90, 0), QColor(60, 60, 60),  QColor(20, 20, 100)};
  static const std::array<Qt::BrushStyle, 2> kPatterns = {Qt::DiagCrossPattern, Qt::CrossPattern};
  const QColor color = kColors[static_cast<size_t>(back % 8)];
  DrawCardOutline(painter, Qt::white);
  const QRectF inner = kCardRect.adjusted(4, 4, -4, -4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(inner, 2, 2);
  painter.setBrush(QBrush(color.lighter(160), kPatterns[static_cast<size_t>(back / 8)]));
  painter.drawRoundedRect(inner, 2, 2);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(inner.adjusted(3, 3, -3, -3), 2, 2);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(inner.center(), 6 + back % 4, 6 + back % 4);
  painter.setBrush(color);
  painter.drawEllipse(inner.center(), 3, 3);
}

// The place of a card: a dotted rounded frame, nothing inside.
void DrawGhost(QPainter& painter) {
  QPen pen(kInk, 1, Qt::DotLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(kCardRect, kCornerRadius, kCornerRadius);
}

// The card's colours inverted; the corners keep the background.
void InvertInsideCard(QImage& card) {
  QImage inverted = card;
  inverted.invertPixels();
  QPainter painter(&card);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(kCardRect, kCornerRadius, kCornerRadius);
  painter.setClipPath(shape);
  painter.drawImage(0, 0, inverted);
}

}  // namespace

QImage DrawCard(int index, CardMode mode, int32_t backgroundColor) {
  QImage card(kCardWidth, kCardHeight, QImage::Format_RGB32);
  card.fill(ColorToPixel(backgroundColor));
  {
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool face = index >= 0 && index < kCardFaces;
    if (mode == CardMode::kGhost) {
      DrawGhost(painter);
    } else if (face) {
      DrawFace(painter, index);
    } else {
      const bool back = index >= kFirstCardBack && index <= kLastCardBack;
      DrawBack(painter, back ? index - kFirstCardBack : 0);
    }
  }
  if (mode == CardMode::kHighlighted) InvertInsideCard(card);
  return card;
}

}  // namespace qz
