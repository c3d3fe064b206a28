#include "windows/forms/mouse_pointer.h"

#include <QCursor>
#include <QPixmap>
#include <QVariant>
#include <array>
#include <optional>

namespace qz::forms {
namespace {

constexpr char kPointerProperty[] = "qzMousePointer";
constexpr char kIconProperty[] = "qzMouseIcon";

constexpr std::array<Qt::CursorShape, 16> kShapes = {
    Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,     Qt::IBeamCursor,
    Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,   Qt::WaitCursor,
    Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

bool KnownPointer(int pointer) {
  return (pointer >= 0 && pointer < static_cast<int>(kShapes.size())) || pointer == kCustomPointer;
}

void ApplyPointer(QWidget& widget, int pointer) {
  const std::optional<QCursor> cursor =
      CursorForPointer(pointer, widget.property(kIconProperty).value<QImage>());
  if (cursor) {
    widget.setCursor(*cursor);
  } else {
    widget.unsetCursor();
  }
}

}  // namespace

std::optional<QCursor> CursorForPointer(int pointer, const QImage& icon) {
  if (pointer == 0 || !KnownPointer(pointer)) return std::nullopt;
  if (pointer == kCustomPointer) {
    if (icon.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(icon));
  }
  return QCursor(kShapes[static_cast<size_t>(pointer)]);
}

bool SetMousePointer(QWidget& widget, int pointer) {
  if (!KnownPointer(pointer)) return false;
  widget.setProperty(kPointerProperty, pointer);
  ApplyPointer(widget, pointer);
  return true;
}

int MousePointerOf(const QWidget& widget) { return widget.property(kPointerProperty).toInt(); }

void SetMouseIcon(QWidget& widget, const QImage& icon) {
  widget.setProperty(kIconProperty, icon);
  if (MousePointerOf(widget) == kCustomPointer) ApplyPointer(widget, kCustomPointer);
}

}  // namespace qz::forms
