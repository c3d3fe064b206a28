#pragma once
// Pictures of the screen, in the coordinates of display/screens/monitors.h (the
// primary screen's top-left corner is (0, 0)). Each of Qt's screens is grabbed
// on its own and placed where it lies. On X11 that is what the monitors show;
// on Qt's offscreen platform only the program's own windows appear, and a
// platform that cannot grab gives nothing.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

namespace qz {

// The rectangle of the virtual screen as a picture; nothing when no screen can
// be grabbed or the rectangle is empty. Parts outside every screen are black.
std::optional<QImage> GrabScreenRect(const QRect& rect);
// The colour of one pixel; nothing for a point outside every screen.
std::optional<QColor> GrabScreenPixel(QPoint point);

}  // namespace qz
