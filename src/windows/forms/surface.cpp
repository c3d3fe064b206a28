#include "windows/forms/surface.h"

#include <QPainter>
#include <QResizeEvent>

namespace qz::forms {

Surface::Surface(QWidget* parent) : QWidget(parent) {}

QImage& Surface::Image() {
  FitToWidget();
  return image_;
}

void Surface::Clear() {
  Image().fill(Qt::transparent);
  update();
}

void Surface::SetBackground(const QImage& picture) {
  background_ = picture;
  update();
}

void Surface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) painter.drawImage(0, 0, background_);
  painter.drawImage(0, 0, image_);
}

void Surface::resizeEvent(QResizeEvent*) { FitToWidget(); }

void Surface::FitToWidget() {
  const QSize size = this->size().expandedTo(image_.size());
  if (size == image_.size()) return;
  QImage grown(size, QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  QPainter(&grown).drawImage(0, 0, image_);
  image_ = std::move(grown);
}

}  // namespace qz::forms
