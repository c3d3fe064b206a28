// The OLE modes live on the widget as dynamic properties; a widget that gets a
// mode gets the filter that turns its mouse and drag events into the form's
// drag callbacks. The filter finds its form by handle on every event, and looks
// form and control up again after each callback, whose labels may close them.
#include "windows/forms/ole_drag_drop.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/events/key_codes.h"
#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"

namespace qz::forms {
namespace {

constexpr const char* kDragModeKey = "quazorOleDragMode";
constexpr const char* kDropModeKey = "quazorOleDropMode";
constexpr const char* kFilterKey = "quazorOleFilter";

int OleModeOf(const QWidget* widget, const char* key) {
  return widget ? widget->property(key).toInt() : 0;
}

int DragButtonsOf(Qt::MouseButtons buttons) {
  int number = 0;
  if (buttons & Qt::LeftButton) number |= 1;
  if (buttons & Qt::RightButton) number |= 2;
  if (buttons & Qt::MiddleButton) number |= 4;
  return number;
}

class OleDragDropFilter : public QObject {
 public:
  OleDragDropFilter(int64_t formHandle, QObject* parent)
      : QObject(parent), formHandle_(formHandle) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The control of the watched widget (nullptr for the form) and the widget
  // that carries its modes; false when the widget is neither.
  bool Locate(Form& form, QObject* watched, Control*& control, QWidget*& owner) const;
  bool MouseEvent(Form& form, Control* control, QWidget* owner, QMouseEvent* mouse);
  void StartDrag(Form& form, Control* control, QWidget* owner);
  bool DragEvent(Form& form, Control* control, QWidget* owner, QObject* watched, QEvent* event);
  void DragLeave(Form& form, Control* control, QWidget* owner, QObject* watched);
  void FireLeave(Form& form, Control* control);

  int64_t formHandle_;
  QPoint pressedAt_;
  bool armed_ = false;
  DragArgs lastArgs_;
  // A leave of one part of the element (its frame, its inner area) while the
  // pointer is still over the element: the enter of the other part follows
  // and is a move; without one (the drag was cancelled there) it is a leave.
  bool leavePending_ = false;
};

bool OleDragDropFilter::eventFilter(QObject* watched, QEvent* event) {
  Form* form = FormByHandle(formHandle_);
  if (!form || form->Closed()) return false;
  Control* control = nullptr;
  QWidget* owner = nullptr;
  if (!Locate(*form, watched, control, owner)) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return MouseEvent(*form, control, owner, static_cast<QMouseEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      return DragEvent(*form, control, owner, watched, event);
    default:
      return false;
  }
}

bool OleDragDropFilter::Locate(Form& form, QObject* watched, Control*& control,
                               QWidget*& owner) const {
  if (watched == form.Widget()) {
    owner = form.Widget();
    return true;
  }
  control = form.ControlOf(watched);
  owner = control ? control->Widget() : nullptr;
  return owner != nullptr;
}

bool OleDragDropFilter::MouseEvent(Form& form, Control* control, QWidget* owner,
                                   QMouseEvent* mouse) {
  if (OleModeOf(owner, kDragModeKey) != 1) return false;
  if (mouse->type() == QEvent::MouseButtonPress) {
    armed_ = mouse->button() == Qt::LeftButton;
    pressedAt_ = mouse->globalPosition().toPoint();
    return false;
  }
  if (mouse->type() == QEvent::MouseButtonRelease || !(mouse->buttons() & Qt::LeftButton)) {
    armed_ = false;
    return false;
  }
  if (!armed_) return false;
  const QPoint moved = mouse->globalPosition().toPoint() - pressedAt_;
  if (moved.manhattanLength() < QApplication::startDragDistance()) return false;
  armed_ = false;
  StartDrag(form, control, owner);
  return true;
}

void OleDragDropFilter::StartDrag(Form& form, Control* control, QWidget* owner) {
  // A label may unload the widget and this filter with it: after the first
  // callback only locals are used.
  const int64_t formHandle = formHandle_;
  const int64_t handle = control ? control->Handle() : 0;
  // The button the drag began on would stay pressed: the release ends the drag.
  if (auto* button = qobject_cast<QAbstractButton*>(owner)) button->setDown(false);
  QPointer<QWidget> source = owner;
  auto data = std::make_unique<QMimeData>();
  int allowed = dropeffect::kCopy | dropeffect::kMove;
  form.Events().OnOleStartDrag(control, *data, allowed);
  Form* still = FormByHandle(formHandle);
  Control* stillControl = handle ? ControlByHandle(handle) : nullptr;
  if (!source || !still || still->Closed() || (handle && !stillControl)) return;
  int effect = dropeffect::kNone;
  if (ActionsOf(allowed) != Qt::IgnoreAction) {
    // Not the widget: a label may unload it while the drag runs. The toolkit
    // deletes the drag when it ends.
    auto* drag = new QDrag(QCoreApplication::instance());
    drag->setMimeData(data.release());
    effect = EffectsOf(drag->exec(ActionsOf(allowed), ActionOf(allowed)));
  }
  still = FormByHandle(formHandle);
  stillControl = handle ? ControlByHandle(handle) : nullptr;
  if (!still || still->Closed() || (handle && !stillControl)) return;
  still->Events().OnOleCompleteDrag(stillControl, effect);
}

bool OleDragDropFilter::DragEvent(Form& form, Control* control, QWidget* owner, QObject* watched,
                                  QEvent* event) {
  if (OleModeOf(owner, kDropModeKey) != 1) return false;
  if (event->type() == QEvent::DragLeave) {
    DragLeave(form, control, owner, watched);
    return true;
  }
  auto* drop = static_cast<QDropEvent*>(event);
  QPoint px = drop->position().toPoint();
  if (watched != owner) px = static_cast<QWidget*>(watched)->mapTo(owner, px);
  DragArgs args;
  args.button = DragButtonsOf(drop->buttons());
  args.shift = ShiftState(drop->modifiers());
  args.x = PxToMmX(px.x());
  args.y = PxToMmY(px.y());
  const bool dropped = event->type() == QEvent::Drop;
  args.state = event->type() == QEvent::DragMove ? dragstate::kOver : dragstate::kEnter;
  if (event->type() == QEvent::DragEnter && leavePending_) args.state = dragstate::kOver;
  leavePending_ = false;
  lastArgs_ = args;
  int effect = dropped ? EffectsOf(drop->dropAction()) : EffectsOf(drop->possibleActions());
  if (dropped) {
    form.Events().OnOleDragDrop(control, drop->mimeData(), effect, args);
  } else {
    form.Events().OnOleDragOver(control, drop->mimeData(), effect, args);
  }
  const Qt::DropAction action = ActionOf(effect);
  if (action != Qt::IgnoreAction && (drop->possibleActions() & action)) {
    drop->setDropAction(action);
    drop->accept();
  } else if (event->type() == QEvent::DragEnter) {
    // A refused enter would end the moves over the widget: its label may still
    // accept the drag on a later move.
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
  } else {
    drop->ignore();
  }
  return true;
}

void OleDragDropFilter::DragLeave(Form& form, Control* control, QWidget* owner, QObject* watched) {
  if (!owner->rect().contains(owner->mapFromGlobal(QCursor::pos()))) {
    leavePending_ = false;
    FireLeave(form, control);
    return;
  }
  leavePending_ = true;
  // The enter of the other part comes with the same pointer move.
  QTimer::singleShot(0, this, [this, watchedPart = QPointer<QObject>(watched)] {
    if (!leavePending_) return;
    leavePending_ = false;
    Form* still = FormByHandle(formHandle_);
    Control* stillControl = nullptr;
    QWidget* stillOwner = nullptr;
    if (!still || still->Closed() || !watchedPart ||
        !Locate(*still, watchedPart, stillControl, stillOwner)) {
      return;
    }
    FireLeave(*still, stillControl);
  });
}

void OleDragDropFilter::FireLeave(Form& form, Control* control) {
  DragArgs args = lastArgs_;
  args.state = dragstate::kLeave;
  int effect = dropeffect::kNone;
  form.Events().OnOleDragOver(control, nullptr, effect, args);
}

void InstallOleFilter(QWidget* widget, int64_t formHandle) {
  if (widget->property(kFilterKey).toBool()) return;
  widget->setProperty(kFilterKey, true);
  auto* filter = new OleDragDropFilter(formHandle, widget);
  widget->installEventFilter(filter);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->installEventFilter(filter);
  }
}

void SetOleAcceptDrops(QWidget* widget, bool accept) {
  widget->setAcceptDrops(accept);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    area->viewport()->setAcceptDrops(accept);
  }
}

}  // namespace

int EffectsOf(Qt::DropActions actions) {
  int effects = dropeffect::kNone;
  if (actions & Qt::CopyAction) effects |= dropeffect::kCopy;
  if (actions & Qt::MoveAction) effects |= dropeffect::kMove;
  return effects;
}

Qt::DropActions ActionsOf(int effects) {
  Qt::DropActions actions = Qt::IgnoreAction;
  if (effects & dropeffect::kCopy) actions |= Qt::CopyAction;
  if (effects & dropeffect::kMove) actions |= Qt::MoveAction;
  return actions;
}

Qt::DropAction ActionOf(int effect) {
  if (effect & dropeffect::kCopy) return Qt::CopyAction;
  if (effect & dropeffect::kMove) return Qt::MoveAction;
  return Qt::IgnoreAction;
}

PropResult GetOleMode(const QWidget* widget, std::string_view name, std::string& value) {
  const char* key = EqualsNoCase(name, "OLEDragMode")   ? kDragModeKey
                    : EqualsNoCase(name, "OLEDropMode") ? kDropModeKey
                                                        : nullptr;
  if (!key || !widget) return PropResult::kNoSuchProperty;
  value = FormatNumber(OleModeOf(widget, key));
  return PropResult::kOk;
}

PropResult SetOleMode(QWidget* widget, int64_t formHandle, std::string_view name,
                      std::string_view value) {
  const bool drag = EqualsNoCase(name, "OLEDragMode");
  if ((!drag && !EqualsNoCase(name, "OLEDropMode")) || !widget) return PropResult::kNoSuchProperty;
  if (!IsNumeric(value)) return PropResult::kBadValue;
  const double mode = StrToNumber(value);
  if (mode != 0 && mode != 1 && !(mode == 2 && !drag)) return PropResult::kBadValue;
  widget->setProperty(drag ? kDragModeKey : kDropModeKey, static_cast<int>(mode));
  if (!drag && mode != 0) SetOleAcceptDrops(widget, true);
  InstallOleFilter(widget, formHandle);
  return PropResult::kOk;
}

void CopyMimeData(const QMimeData& from, QMimeData& to) {
  for (const QString& format : from.formats()) to.setData(format, from.data(format));
  // An image offered in-process is a value, not bytes of a format.
  if (from.hasImage()) to.setImageData(from.imageData());
}

}  // namespace qz::forms
