#include "windows/forms/controls/control_drag.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>

#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"

namespace qz::forms {
namespace {

// Follows the pointer until every button is up. The control is looked up by its
// handle at each step: a label that runs meanwhile may unload it.
class DragFilter : public QObject {
 public:
  DragFilter(int64_t handle, QEventLoop& loop)
      : handle_(handle), loop_(loop), last_(QCursor::pos()) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      Follow(now - last_);
      last_ = now;
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
      loop_.quit();
      return true;
    }
    return false;
  }

 private:
  void Follow(QPoint delta) {
    Control* control = ControlByHandle(handle_);
    if (!control || !control->Widget()) {
      loop_.quit();
      return;
    }
    if (delta.isNull()) return;
    QRectF box = control->Geometry();
    box.translate(PxToMmX(delta.x()), PxToMmY(delta.y()));
    control->SetGeometry(box);
  }

  int64_t handle_;
  QEventLoop& loop_;
  QPoint last_;
};

}  // namespace

void DragControlByClient(Control& control) {
  const QPointer<QWidget> widget = control.Widget();
  if (!widget || QGuiApplication::mouseButtons() == Qt::NoButton) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QEventLoop loop;
  QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
  DragFilter filter(control.Handle(), loop);
  qApp->installEventFilter(&filter);
  widget->grabMouse();
  loop.exec();
  qApp->removeEventFilter(&filter);
  if (widget) {
    widget->releaseMouse();
    widget->update();
  }
}

}  // namespace qz::forms
