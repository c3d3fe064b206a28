#include "windows/balloons/balloon_tip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace qz {
namespace {

constexpr int kTipMargin = 8;
constexpr int kTipPointerHeight = 14;
constexpr int kTipPointerWidth = 16;
constexpr int kTipPointerInset = 20;
constexpr int kTipCorner = 8;
constexpr int kTipIconSide = 16;
constexpr int kTipCloseSide = 14;
constexpr int kTipMaxTextWidth = 320;

QColor BalloonColour(int32_t colour) {
  const auto bits = static_cast<uint32_t>(colour);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

QIcon TipTitleIcon(int32_t icon) {
  QStyle* style = QApplication::style();
  switch (icon) {
    case 1:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 2:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 3:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
      return {};
  }
}

QFont TipTitleFont(const QFont& base) {
  QFont bold = base;
  bold.setBold(true);
  return bold;
}

int TipTextFlags(const BalloonLook& look) {
  return Qt::TextWordWrap | (look.centeredText ? Qt::AlignHCenter : Qt::AlignLeft);
}

QRect TipTextBounds(const QFont& font, const BalloonLook& look) {
  return QFontMetrics(font).boundingRect(QRect(0, 0, kTipMaxTextWidth, 10000), TipTextFlags(look),
                                         look.text);
}

bool TipHasTitleRow(const BalloonLook& look) { return !look.title.isEmpty() || look.icon != 0; }

}  // namespace

BalloonTip::BalloonTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFont(QToolTip::font());
}

void BalloonTip::SetLook(const BalloonLook& look) {
  look_ = look;
  if (isVisible()) {
    Shape();
    update();
  }
}

QColor BalloonTip::Background() const {
  return look_.backColor != 0 ? BalloonColour(look_.backColor)
                              : QToolTip::palette().color(QPalette::ToolTipBase);
}

QColor BalloonTip::TextColour() const {
  return look_.foreColor != 0 ? BalloonColour(look_.foreColor)
                              : QToolTip::palette().color(QPalette::ToolTipText);
}

QSize BalloonTip::BodySize() const {
  const QRect text = TipTextBounds(font(), look_);
  int width = text.width();
  int height = text.height();
  if (TipHasTitleRow(look_)) {
    const QFontMetrics title(TipTitleFont(font()));
    const int titleWidth = (look_.icon != 0 ? kTipIconSide + 4 : 0) +
                           title.horizontalAdvance(look_.title) +
                           (look_.closeButton ? kTipCloseSide + 6 : 0);
    width = std::max(width, titleWidth);
    height += std::max(title.height(), kTipIconSide) + 4;
  } else if (look_.closeButton) {
    width += kTipCloseSide + 6;
  }
  return {width + 2 * kTipMargin, height + 2 * kTipMargin};
}

QRect BalloonTip::Body() const {
  const int pointer = look_.balloonShape ? kTipPointerHeight : 0;
  const QSize size = BodySize();
  return QRect(QPoint(0, pointerBelow_ ? 0 : pointer), size);
}

QRect BalloonTip::CloseBox() const {
  const QRect body = Body();
  return QRect(body.right() - kTipMargin - kTipCloseSide + 1, body.top() + kTipMargin,
               kTipCloseSide, kTipCloseSide);
}

void BalloonTip::ShowFor(QPoint screenPoint) {
  const QSize body = BodySize();
  const int pointer = look_.balloonShape ? kTipPointerHeight : 0;
  const QScreen* screen = QGuiApplication::screenAt(screenPoint);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
  pointerBelow_ = screenPoint.y() + pointer + body.height() > area.bottom();
  int left = look_.balloonShape ? screenPoint.x() - kTipPointerInset : screenPoint.x();
  left = std::clamp(left, area.left(), std::max(area.left(), area.right() - body.width()));
  pointerX_ = screenPoint.x() - left;
  const int top = pointerBelow_ ? screenPoint.y() - pointer - body.height() : screenPoint.y();
  resize(body.width(), body.height() + pointer);
  move(left, top);
  Shape();
  show();
  update();
}

// The balloon outline cuts the window to its shape, which needs no compositor.
void BalloonTip::Shape() {
  if (!look_.balloonShape) {
    clearMask();
    return;
  }
  const QRect body = Body();
  QPainterPath path;
  path.addRoundedRect(QRectF(body), kTipCorner, kTipCorner);
  const int tipX = std::clamp(pointerX_, 0, width() - 1);
  const int baseX = std::clamp(tipX, kTipCorner,
                               std::max(kTipCorner, body.width() - kTipCorner - kTipPointerWidth));
  QPolygon pointer;
  if (pointerBelow_) {
    pointer << QPoint(baseX, body.bottom()) << QPoint(baseX + kTipPointerWidth, body.bottom())
            << QPoint(tipX, height());
  } else {
    pointer << QPoint(baseX, body.top() + 1) << QPoint(baseX + kTipPointerWidth, body.top() + 1)
            << QPoint(tipX, 0);
  }
  QPainterPath arrow;
  arrow.addPolygon(pointer);
  path = path.united(arrow);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void BalloonTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Background());
  painter.setPen(TextColour());
  const QRect body = Body().adjusted(kTipMargin, kTipMargin, -kTipMargin, -kTipMargin);
  int top = body.top();
  if (TipHasTitleRow(look_)) {
    int left = body.left();
    if (look_.icon != 0) {
      TipTitleIcon(look_.icon).paint(&painter, QRect(left, top, kTipIconSide, kTipIconSide));
      left += kTipIconSide + 4;
    }
    painter.setFont(TipTitleFont(font()));
    const int rowHeight = std::max(QFontMetrics(painter.font()).height(), kTipIconSide);
    painter.drawText(QRect(left, top, body.right() - left, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, look_.title);
    painter.setFont(font());
    top += rowHeight + 4;
  }
  painter.drawText(QRect(body.left(), top, body.width(), body.bottom() - top + 1),
                   TipTextFlags(look_), look_.text);
  if (look_.closeButton) {
    const QRect box = CloseBox().adjusted(3, 3, -3, -3);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
  }
  if (!look_.balloonShape) {
    painter.setPen(TextColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void BalloonTip::mousePressEvent(QMouseEvent* event) {
  if (look_.closeButton && CloseBox().contains(event->position().toPoint())) hide();
}

}  // namespace qz
