#pragma once
// A 1,000 x 1,000 picture with colour running through it and a shape in it, the
// kind of picture a script shows, for the picture benchmarks.
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace bench {

inline QImage TestPhoto() {
  QImage image(1000, 1000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 1000, 1000);
  gradient.setColorAt(0, Qt::red);
  gradient.setColorAt(0.5, Qt::yellow);
  gradient.setColorAt(1, Qt::blue);
  painter.fillRect(image.rect(), gradient);
  painter.setBrush(Qt::white);
  painter.drawEllipse(200, 200, 600, 600);
  return image;
}

}  // namespace bench
