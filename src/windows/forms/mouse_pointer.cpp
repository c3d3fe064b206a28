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

void ApplyPointer(QWidget& widget, int pointer) {
  if (pointer == 0) {
    widget.unsetCursor();
    return;
  }
  if (pointer == kCustomPointer) {
    const QImage icon = widget.property(kIconProperty).value<QImage>();
    if (icon.isNull()) {
      widget.unsetCursor();
    } else {
      widget.setCursor(QCursor(QPixmap::fromImage(icon)));
    }
    return;
  }
  widget.setCursor(QCursor(kShapes[static_cast<size_t>(pointer)]));
}

}  // namespace

bool SetMousePointer(QWidget& widget, int pointer) {
  const bool known =
      (pointer >= 0 && pointer < static_cast<int>(kShapes.size())) || pointer == kCustomPointer;
  if (!known) return false;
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
