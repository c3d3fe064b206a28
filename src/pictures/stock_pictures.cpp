#include "pictures/stock_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qz {
namespace {

const QColor kBlue(24, 72, 152);
const QColor kLightBlue(120, 170, 230);
const QColor kOrange(240, 150, 30);

QImage Transparent(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The program's mark: a blue rounded square with an orange "Q" ring and tail.
QImage Mark(int side) {
  QImage image = Transparent(side);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, 0.5, side - 1.0, side - 1.0);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, kLightBlue);
  fill.setColorAt(1, kBlue);
  painter.setPen(QPen(kBlue.darker(150), 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, side / 5.0, side / 5.0);
  const double ring = side * 0.12;
  painter.setPen(QPen(kOrange, ring, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const QRectF circle = box.adjusted(side * 0.22, side * 0.2, -side * 0.22, -side * 0.24);
  painter.drawEllipse(circle);
  painter.drawLine(circle.center() + QPointF(side * 0.08, side * 0.1),
                   box.bottomRight() - QPointF(side * 0.2, side * 0.16));
  return image;
}

}  // namespace

Picture ProductPicture() {
  QImage image(82, 110, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 110);
  sky.setColorAt(0, Qt::white);
  sky.setColorAt(1, kLightBlue);
  painter.fillRect(image.rect(), sky);
  painter.drawImage(QRect(17, 12, 48, 48), Mark(48));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(kBlue);
  painter.drawText(QRect(0, 66, 82, 26), Qt::AlignCenter, QStringLiteral("QZ4"));
  font.setPixelSize(9);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(QRect(0, 92, 82, 14), Qt::AlignCenter, QStringLiteral("Quazor"));
  return Picture::Bitmap(image);
}

Picture ProgramIcon() { return Picture::Icon({Mark(32), Mark(16)}, true); }

Picture WarningIcon() {
  QImage image = Transparent(16);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(150, 0, 0), 1));
  painter.setBrush(QColor(220, 30, 30));
  painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5, 5), QPointF(11, 11));
  painter.drawLine(QPointF(11, 5), QPointF(5, 11));
  return Picture::Icon({image}, true);
}

Picture PictureErrorPlaceholder() {
  QImage image(202, 152, QImage::Format_RGB32);
  image.fill(QColor(236, 236, 236));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
  painter.drawRect(QRectF(0.5, 0.5, 201, 151));
  // A torn photograph: a frame with a mountain and a sun, split by a crack.
  const QRectF photo(61, 41, 80, 64);
  painter.setPen(QPen(QColor(120, 120, 120), 2));
  painter.setBrush(Qt::white);
  painter.drawRect(photo);
  QPainterPath mountain;
  mountain.moveTo(photo.left() + 6, photo.bottom() - 6);
  mountain.lineTo(photo.left() + 30, photo.top() + 24);
  mountain.lineTo(photo.left() + 46, photo.bottom() - 22);
  mountain.lineTo(photo.left() + 58, photo.top() + 34);
  mountain.lineTo(photo.right() - 6, photo.bottom() - 6);
  mountain.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(150, 170, 190));
  painter.drawPath(mountain);
  painter.setBrush(QColor(230, 190, 60));
  painter.drawEllipse(QPointF(photo.right() - 16, photo.top() + 14), 7, 7);
  painter.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF(
      {QPointF(96, 36), QPointF(104, 58), QPointF(94, 74), QPointF(106, 92), QPointF(99, 110)}));
  return Picture::Bitmap(image);
}

}  // namespace qz
