#include "windows/forms/controls/element_label.h"

#include <QPainter>
#include <QTextOption>

namespace qz::forms {

ElementLabel::ElementLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  // A caption is never markup, and it starts at the top of the element.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ElementLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QRect area = contentsRect();
  painter.setClipRect(area);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  QString caption = text();
  caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QTextOption option((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  painter.drawText(QRectF(area), caption, option);
}

}  // namespace qz::forms
