#include "windows/forms/surface.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "core/expressions/units.h"
#include "pictures/picture.h"
#include "windows/forms/form_units.h"

namespace qz::forms {

Surface::Surface(QWidget* parent) : QWidget(parent) {}

QImage& Surface::Image() {
  FitToWidget();
  return image_;
}

QImage Surface::SeenImage() { return Seen(Image().rect()).convertToFormat(QImage::Format_RGB32); }

void Surface::Clear() {
  Image().fill(Qt::transparent);
  update();
}

void Surface::SetBackground(const QImage& picture) {
  background_ = picture;
  update();
}

void Surface::SetTopInset(int pixels, QWidget* strip) {
  topInset_ = std::max(0, pixels);
  strip_ = strip;
  update();
}

QSize Surface::ClientSize() const { return {width(), std::max(0, height() - topInset_)}; }

void Surface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(0, topInset_);
  if (band_) {
    painter.drawImage(0, 0, ShownWithBand());
  } else {
    if (!background_.isNull()) painter.drawImage(0, 0, background_);
    painter.drawImage(0, 0, image_);
  }
  if (borderLine_) qDrawShadePanel(&painter, QRect(QPoint(), ClientSize()), palette(), true, 1);
}

void Surface::SetSelectionBand(std::optional<SelectionCorners> corners) {
  band_ = corners;
  update();
}

QImage Surface::ShownWithBand() const {
  // The band inverts what the user sees: the window's colour, the background
  // picture and the drawing together.
  QImage shown = Seen(QRect(QPoint(), ClientSize().expandedTo(QSize(1, 1))));
  if (band_) DrawSelectionRect(shown, *band_);
  return shown;
}

QImage Surface::Seen(const QRect& area) const {
  QImage seen(area.size(), QImage::Format_ARGB32_Premultiplied);
  seen.fill(ColorToPixel(BackColor()));
  QPainter painter(&seen);
  painter.translate(-area.topLeft());
  if (!background_.isNull()) painter.drawImage(0, 0, background_);
  painter.drawImage(area.topLeft(), image_, area);
  return seen;
}

void Surface::SetBorderLine(bool on) {
  borderLine_ = on;
  update();
}

void Surface::resizeEvent(QResizeEvent*) {
  if (strip_) strip_->setGeometry(0, 0, width(), topInset_);
  if (stretch_ && !picture_.isNull()) {
    ShowPicture();
  } else {
    FitToWidget();
  }
}

void Surface::SetPicture(const QImage& picture) {
  picture_ = picture;
  ShowPicture();
}

void Surface::SetStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  if (!picture_.isNull()) ShowPicture();
}

void Surface::ShowPicture() {
  // Unstretched, the whole picture is kept for a widget that grows later.
  const QSize area = stretch_ ? size() : size().expandedTo(picture_.size());
  QImage shown(area.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  if (!picture_.isNull()) {
    QPainter painter(&shown);
    if (stretch_) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(shown.rect(), picture_);
    } else {
      painter.drawImage(0, 0, picture_);
    }
  }
  image_ = std::move(shown);
  update();
}

double Surface::ScaleWidth() const { return PxToMmX(ClientSize().width()); }
double Surface::ScaleHeight() const { return PxToMmY(ClientSize().height()); }

float Surface::PixelsPerMmX() const {
  return static_cast<float>(kTwipsPerMm / Units().twipsPerPixelX);
}
float Surface::PixelsPerMmY() const {
  return static_cast<float>(kTwipsPerMm / Units().twipsPerPixelY);
}

int32_t Surface::BackColor() const { return PixelToColor(palette().color(backgroundRole()).rgb()); }

QImage* Surface::Pixels(bool seen) {
  QImage& image = Image();
  if (seen) MakeOpaque(image.rect());
  return &image;
}

void Surface::Paint(const std::function<void(QPainter&)>& draw) {
  QPainter painter(&Image());
  draw(painter);
}

void Surface::MakeOpaque(const QRect& area) {
  QImage& image = Image();
  const QRect part = area.intersected(image.rect());
  if (part.isEmpty()) return;
  const QImage seen = Seen(part);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(part.topLeft(), seen);
}

void Surface::FitToWidget() {
  const QSize size = ClientSize().expandedTo(image_.size());
  if (size == image_.size()) return;
  QImage grown(size, QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  QPainter(&grown).drawImage(0, 0, image_);
  image_ = std::move(grown);
}

}  // namespace qz::forms
