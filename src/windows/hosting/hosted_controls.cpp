#include "windows/hosting/hosted_controls.h"

#include <QApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QWidget>
#include <cstdio>

#include "platform/process/contained_call.h"
#include "platform/text/text.h"

namespace qz {

// Receives every signal of the control's own class through one dynamic slot per
// signal (no moc: qt_metacall is answered here) and the control's focus changes
// through an event filter, and hands them to the wrapper with the item ID. A
// sink whose control ended is detached and forwards nothing more.
class ControlEventSink : public QObject {
 public:
  ControlEventSink(clCtlExtWrapper* owner, std::string itemId, QObject* control, QObject* parent)
      : QObject(parent), owner_(owner), itemId_(std::move(itemId)), control_(control) {
    ConnectSignals();
    WatchFocus();
  }

  void Detach() { owner_ = nullptr; }

  int qt_metacall(QMetaObject::Call call, int id, void** args) override {
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
    if (static_cast<size_t>(id) < signals_.size()) Forward(signals_[id], args);
    return -1;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && !inside_) {
      inside_ = true;
      if (owner_ && owner_->GotFocus) owner_->GotFocus(itemId_);
    } else if (event->type() == QEvent::FocusOut && inside_ && !FocusStaysInside()) {
      inside_ = false;
      if (owner_ && owner_->LostFocus) owner_->LostFocus(itemId_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Only the signals that the control's classes add to QObject's and QWidget's:
  // those are its events.
  void ConnectSignals() {
    const QMetaObject* meta = control_->metaObject();
    const int first = control_->isWidgetType() ? QWidget::staticMetaObject.methodCount()
                                               : QObject::staticMetaObject.methodCount();
    const int slotBase = QObject::staticMetaObject.methodCount();
    for (int index = first; index < meta->methodCount(); ++index) {
      const QMetaMethod method = meta->method(index);
      if (method.methodType() != QMetaMethod::Signal) continue;
      const int slot = slotBase + static_cast<int>(signals_.size());
      // A signal raised on another thread of the control waits for the GUI
      // thread, where script labels run.
      if (QMetaObject::connect(control_, index, this, slot, Qt::AutoConnection)) {
        signals_.push_back(method);
      }
    }
  }

  void WatchFocus() {
    auto* widget = qobject_cast<QWidget*>(control_.data());
    if (!widget) return;
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }

  bool FocusStaysInside() const {
    const auto* widget = qobject_cast<const QWidget*>(control_.data());
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
  }

  void Forward(const QMetaMethod& signal, void** args) {
    if (!owner_ || !owner_->ObjectEvent) return;
    ObjectEventInfo info;
    info.name = QStringToAnsi(QString::fromLatin1(signal.name()));
    const QList<QByteArray> names = signal.parameterNames();
    for (int index = 0; index < signal.parameterCount(); ++index) {
      const QMetaType type = signal.parameterMetaType(index);
      ObjectEventParam param;
      if (index < names.size()) param.name = QStringToAnsi(QString::fromLatin1(names[index]));
      if (type.isValid() && args[index + 1]) param.value = QVariant(type, args[index + 1]);
      info.params.push_back(std::move(param));
    }
    // The label may end this control: the wrapper is asked through a copy of
    // what it needs, and nothing of this sink is touched afterwards.
    const auto raise = owner_->ObjectEvent;
    const std::string itemId = itemId_;
    raise(itemId, info);
  }

  clCtlExtWrapper* owner_;
  std::string itemId_;
  QPointer<QObject> control_;
  std::vector<QMetaMethod> signals_;
  bool inside_ = false;
};

clCtlExt::clCtlExt(clCtlExtWrapper& callback, std::string itemId)
    : cCallback_(callback), itemId_(std::move(itemId)) {}

namespace {

// The control's own clean-up, when it has one. A clean-up that throws or
// crashes ends there: the control is taken down all the same, and the failure
// is the one line on stderr that tells whose it was.
void DisposeControl(QObject& control, const std::string& itemId) {
  const int dispose = control.metaObject()->indexOfMethod("Dispose()");
  if (dispose < 0) return;
  const QMetaMethod method = control.metaObject()->method(dispose);
  const std::string failure = RunContained([&] { method.invoke(&control, Qt::DirectConnection); });
  if (!failure.empty()) {
    std::fprintf(stderr, "quazor: Dispose of the control %s failed (%s)\n", itemId.c_str(),
                 failure.c_str());
  }
}

}  // namespace

clCtlExt::~clCtlExt() {
  if (sink_) sink_->Detach();
  if (!objExt_) return;
  if (QObject* control = objExt_->Control()) DisposeControl(*control, itemId_);
  objExt_->hide();
  objExt_->deleteLater();
}

HostContainer* clCtlExt::AddToForm(QWidget* window, const std::string& progId) {
  if (!window) return nullptr;
  auto* container = new HostContainer(window);
  QObject* control = Hosting().CreateObject(progId, container);
  if (!control) {
    delete container;
    return nullptr;
  }
  container->Hold(control);
  container->setObjectName(AnsiToQString(itemId_));
  sink_ = new ControlEventSink(&cCallback_, itemId_, control, container);
  objExt_ = container;
  return container;
}

clCtlExtWrapper::clCtlExtWrapper() = default;

clCtlExtWrapper::~clCtlExtWrapper() { Clear(); }

void clCtlExtWrapper::Clear() {
  // Moved out first: a control's Dispose may call back into this wrapper.
  std::map<std::string, std::unique_ptr<clCtlExt>> ended;
  ended.swap(controls_);
}

HostContainer* clCtlExtWrapper::GetCtl(const std::string& itemId) const {
  const auto entry = controls_.find(UpperAnsi(itemId));
  return entry == controls_.end() ? nullptr : entry->second->objExt();
}

HostContainer* clCtlExtWrapper::AddToForm(QWidget* window, const std::string& progId,
                                          const std::string& itemId, bool noCreate) {
  const std::string key = UpperAnsi(itemId);
  if (const auto entry = controls_.find(key); entry != controls_.end()) {
    if (HostContainer* existing = entry->second->objExt()) return existing;
    controls_.erase(entry);
  }
  if (noCreate) return nullptr;
  auto& added = controls_[key] = std::make_unique<clCtlExt>(*this, itemId);
  if (progId.empty()) return nullptr;
  return added->AddToForm(window, progId);
}

bool clCtlExtWrapper::RemoveControl(const std::string& itemId) {
  const auto entry = controls_.find(UpperAnsi(itemId));
  if (entry == controls_.end()) return false;
  std::unique_ptr<clCtlExt> ended = std::move(entry->second);
  controls_.erase(entry);
  return true;
}

}  // namespace qz
