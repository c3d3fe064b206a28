#include "display/screens/screen_grab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "display/screens/monitors.h"
#include "platform/app/display_gate.h"

namespace qz {
namespace {

// The part of `wanted` (Qt coordinates) that lies on the screen, as a pixmap;
// grabWindow(0, ...) takes coordinates relative to the screen.
QPixmap GrabPartOfScreen(QScreen& screen, const QRect& wanted) {
  const QRect part = wanted.intersected(screen.geometry());
  if (part.isEmpty()) return {};
  const QPoint local = part.topLeft() - screen.geometry().topLeft();
  return screen.grabWindow(0, local.x(), local.y(), part.width(), part.height());
}

}  // namespace

std::optional<QImage> GrabScreenRect(const QRect& rect) {
  if (!NeedDisplay() || rect.isEmpty() || rect.width() > 32767 || rect.height() > 32767) {
    return std::nullopt;
  }
  const QRect wanted = rect.translated(VirtualScreenOrigin());
  QImage image(rect.size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  bool grabbed = false;
  QPainter painter(&image);
  for (QScreen* screen : QGuiApplication::screens()) {
    const QPixmap part = GrabPartOfScreen(*screen, wanted);
    if (part.isNull()) continue;
    const QPoint at = wanted.intersected(screen->geometry()).topLeft() - wanted.topLeft();
    painter.drawPixmap(at, part);
    grabbed = true;
  }
  painter.end();
  if (!grabbed) return std::nullopt;
  return image;
}

std::optional<QColor> GrabScreenPixel(QPoint point) {
  const QPoint onQt = point + VirtualScreenOrigin();
  if (!NeedDisplay()) return std::nullopt;
  for (QScreen* screen : QGuiApplication::screens()) {
    if (!screen->geometry().contains(onQt)) continue;
    const QPixmap pixel = GrabPartOfScreen(*screen, QRect(onQt, QSize(1, 1)));
    if (pixel.isNull()) return std::nullopt;
    return pixel.toImage().pixelColor(0, 0);
  }
  return std::nullopt;
}

}  // namespace qz
