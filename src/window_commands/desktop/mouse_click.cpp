#include "window_commands/desktop/mouse_click.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "display/x11/desktop.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr int16_t kClickPressOnly = 16;
constexpr int16_t kClickReleaseOnly = 32;
constexpr int16_t kClickDouble = 4;

struct MouseClickKind {
  MouseButton button = MouseButton::kLeft;
  bool press = true;
  bool release = true;
  bool twice = false;
};

std::optional<MouseClickKind> ClickOfScriptKind(int16_t kind) {
  MouseClickKind click;
  switch (kind & 7) {
    case 1:
      click.button = MouseButton::kLeft;
      break;
    case 2:
      click.button = MouseButton::kRight;
      break;
    case 3:
      click.button = MouseButton::kMiddle;
      break;
    case kClickDouble:
      click.twice = kind == kClickDouble;
      break;
    default:
      return std::nullopt;
  }
  click.press = (kind & kClickReleaseOnly) == 0;
  click.release = (kind & kClickPressOnly) == 0;
  return click;
}

Qt::MouseButton QtMouseButtonOf(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return Qt::LeftButton;
    case MouseButton::kMiddle:
      return Qt::MiddleButton;
    case MouseButton::kRight:
      return Qt::RightButton;
  }
  return Qt::LeftButton;
}

unsigned DesktopClickFlags(int16_t keyFlags) {
  return ((keyFlags & mouseflag::kShift) ? clickflag::kShift : 0u) |
         ((keyFlags & mouseflag::kCtrl) ? clickflag::kCtrl : 0u);
}

Qt::KeyboardModifiers QtClickModifiers(int16_t keyFlags) {
  Qt::KeyboardModifiers modifiers;
  if (keyFlags & mouseflag::kShift) modifiers |= Qt::ShiftModifier;
  if (keyFlags & mouseflag::kCtrl) modifiers |= Qt::ControlModifier;
  return modifiers;
}

// The widget of this program under the point, when the window there is ours.
QWidget* OwnWidgetAt(WindowId window, QPoint point) {
  forms::Form* form = forms::FormByHandle(static_cast<int64_t>(window));
  if (!form) form = forms::FormByHandle(static_cast<int64_t>(TopLevelOf(TheDesktop(), window)));
  if (!form || !form->Widget()) return nullptr;
  QWidget* top = form->Widget();
  QWidget* child = top->childAt(top->mapFromGlobal(point));
  return child ? child : top;
}

void PostOwnMouseEvent(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                       int16_t keyFlags) {
  const QPointF local = widget->mapFromGlobal(QPointF(point));
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QCoreApplication::postEvent(widget, new QMouseEvent(type, local, QPointF(point), button, held,
                                                      QtClickModifiers(keyFlags)));
}

void PostClickToOwn(QWidget* widget, const MouseClickKind& click, QPoint point, int16_t keyFlags) {
  const Qt::MouseButton button = QtMouseButtonOf(click.button);
  if (click.twice) {
    PostOwnMouseEvent(widget, QEvent::MouseButtonDblClick, point, button, keyFlags);
    return;
  }
  if (click.press) PostOwnMouseEvent(widget, QEvent::MouseButtonPress, point, button, keyFlags);
  if (click.release) PostOwnMouseEvent(widget, QEvent::MouseButtonRelease, point, button, keyFlags);
}

void SendClickToForeign(WindowId window, const MouseClickKind& click, QPoint point,
                        int16_t keyFlags) {
  Desktop& desktop = TheDesktop();
  const std::optional<QRect> client = desktop.ClientRect(window);
  const QPoint inWindow = client ? point - client->topLeft() : QPoint();
  const unsigned flags = DesktopClickFlags(keyFlags);
  for (int round = 0; round < (click.twice ? 2 : 1); ++round) {
    if (click.press) desktop.SendButton(window, click.button, true, flags, inWindow);
    if (click.release) desktop.SendButton(window, click.button, false, flags, inWindow);
  }
}

void ClickAsRealInput(const MouseClickKind& click) {
  Desktop& desktop = TheDesktop();
  for (int round = 0; round < (click.twice ? 2 : 1); ++round) {
    if (click.press) desktop.FakeButton(click.button, true);
    if (click.release) desktop.FakeButton(click.button, false);
  }
}

}  // namespace

void SimulateMouseClick(int16_t kind, int16_t keyFlags) {
  Desktop& desktop = TheDesktop();
  const QPoint point = desktop.PointerPos();
  const WindowId window = desktop.WindowAt(point);
  if (window == 0) {
    desktop.Beep();
    return;
  }
  const std::optional<MouseClickKind> click = ClickOfScriptKind(kind);
  if (!click) return;
  if (keyFlags == 0) {
    ClickAsRealInput(*click);
    return;
  }
  if (QWidget* own = OwnWidgetAt(window, point)) {
    PostClickToOwn(own, *click, point, keyFlags);
  } else {
    SendClickToForeign(window, *click, point, keyFlags);
  }
}

}  // namespace qz
