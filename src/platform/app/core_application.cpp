#include "platform/app/core_application.h"

#include <QAbstractEventDispatcher>
#include <QList>
#include <QSocketNotifier>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace qz {
namespace {

bool EventsWereDue();

// Sits between the thread and the event dispatcher Qt made for the core
// application and keeps a record of the timers and socket notifiers registered
// with it, so that they can move to the GUI application's dispatcher. After the
// move it forwards to the new dispatcher and relays its signals, so that whoever
// connected to the first dispatcher still hears them.
class HandOverDispatcher : public QAbstractEventDispatcher {
 public:
  explicit HandOverDispatcher(QAbstractEventDispatcher* inner) : inner_(inner) { RelayFrom(inner); }

  bool processEvents(QEventLoop::ProcessEventsFlags flags) override {
    if (!EventsWereDue()) EventsDue();
    ++depth_;
    const bool processed = inner_->processEvents(flags);
    // The hand-over can happen inside the old dispatcher's own processing: it is
    // deleted only once that has returned.
    if (--depth_ == 0) DeleteRetired();
    return processed;
  }
  void registerSocketNotifier(QSocketNotifier* notifier) override {
    if (recording_) notifiers_.insert(notifier);
    inner_->registerSocketNotifier(notifier);
  }
  void unregisterSocketNotifier(QSocketNotifier* notifier) override {
    notifiers_.erase(notifier);
    inner_->unregisterSocketNotifier(notifier);
  }
  void registerTimer(int id, qint64 interval, Qt::TimerType type, QObject* object) override {
    if (recording_) timers_[id] = {interval, type, object};
    inner_->registerTimer(id, interval, type, object);
  }
  bool unregisterTimer(int id) override {
    timers_.erase(id);
    return inner_->unregisterTimer(id);
  }
  bool unregisterTimers(QObject* object) override {
    std::erase_if(timers_, [object](const auto& entry) { return entry.second.object == object; });
    return inner_->unregisterTimers(object);
  }
  QList<TimerInfo> registeredTimers(QObject* object) const override {
    return inner_->registeredTimers(object);
  }
  int remainingTime(int id) override { return inner_->remainingTime(id); }
  void wakeUp() override { inner_->wakeUp(); }
  void interrupt() override { inner_->interrupt(); }

  // Moves every recorded timer and notifier to `successor`, which the thread uses
  // from now on. A moved timer starts its interval again.
  void HandTo(QAbstractEventDispatcher* successor) {
    for (const auto& [id, timer] : timers_) {
      inner_->unregisterTimer(id);
      successor->registerTimer(id, timer.interval, timer.type, timer.object);
    }
    for (QSocketNotifier* notifier : notifiers_) {
      inner_->unregisterSocketNotifier(notifier);
      successor->registerSocketNotifier(notifier);
    }
    timers_.clear();
    notifiers_.clear();
    recording_ = false;
    retired_ = inner_;
    inner_ = successor;
    RelayFrom(successor);
    if (depth_ == 0) DeleteRetired();
  }

 private:
  struct Timer {
    qint64 interval;
    Qt::TimerType type;
    QObject* object;
  };

  void RelayFrom(QAbstractEventDispatcher* source) {
    connect(source, &QAbstractEventDispatcher::aboutToBlock, this,
            &QAbstractEventDispatcher::aboutToBlock);
    connect(source, &QAbstractEventDispatcher::awake, this, &QAbstractEventDispatcher::awake);
  }
  void DeleteRetired() {
    delete retired_;
    retired_ = nullptr;
  }

  QAbstractEventDispatcher* inner_;
  QAbstractEventDispatcher* retired_ = nullptr;
  int depth_ = 0;
  bool recording_ = true;
  std::map<int, Timer> timers_;
  std::set<QSocketNotifier*> notifiers_;
};

struct CoreApplication {
  int* argc = nullptr;
  char** argv = nullptr;
  QCoreApplication* application = nullptr;
  HandOverDispatcher* dispatcher = nullptr;
  // Work that waits until the program first lets events through.
  std::vector<std::function<void()>> dueWork;
  bool eventsDue = false;
  // Work that waits until an application is made.
  std::vector<std::function<void()>> madeWork;
};

CoreApplication& Core() {
  static CoreApplication core;
  return core;
}

bool EventsWereDue() { return Core().eventsDue; }

// Qt's own dispatcher for the main thread, taken from a first application before
// it ends: Qt offers no other way to make one.
QAbstractEventDispatcher* TakeQtDispatcher(int& argc, char** argv) {
  auto* first = new QCoreApplication(argc, argv);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  dispatcher->setParent(nullptr);
  delete first;
  return dispatcher;
}

void RunMadeWork() {
  for (const std::function<void()>& work : std::exchange(Core().madeWork, {})) work();
}

void MakeCoreApplication(CoreApplication& core) {
  core.dispatcher = new HandOverDispatcher(TakeQtDispatcher(*core.argc, core.argv));
  QCoreApplication::setEventDispatcher(core.dispatcher);
  core.application = new QCoreApplication(*core.argc, core.argv);
  // The application adopts a dispatcher without a parent; this one must outlive it.
  core.dispatcher->setParent(nullptr);
}

}  // namespace

void StartCoreApplication(int& argc, char** argv) {
  CoreApplication& core = Core();
  core.argc = &argc;
  core.argv = argv;
}

QCoreApplication* Application() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return existing;
  CoreApplication& core = Core();
  if (!core.argc) return nullptr;
  MakeCoreApplication(core);
  RunMadeWork();
  return core.application;
}

void LetEventsThrough() {
  if (Application()) QCoreApplication::processEvents();
}

void WhenApplicationMade(std::function<void()> work) {
  if (QCoreApplication::instance()) {
    work();
    return;
  }
  Core().madeWork.push_back(std::move(work));
}

void WhenEventsFirstDue(std::function<void()> work) {
  CoreApplication& core = Core();
  // Without the program's own application (a test's) nothing tells when events
  // first flow: the work is done at once.
  if (core.eventsDue || !core.argc) {
    work();
    return;
  }
  core.dueWork.push_back(std::move(work));
}

void EventsDue() {
  CoreApplication& core = Core();
  if (core.eventsDue) return;
  core.eventsDue = true;
  for (const std::function<void()>& work : std::exchange(core.dueWork, {})) work();
}

bool ReplaceCoreApplication(const ApplicationMaker& make) {
  CoreApplication& core = Core();
  if (!core.argc) return false;
  if (!core.application) {
    // Nothing needed events before: the display's application is the first.
    if (QCoreApplication::instance()) return false;
    make(*core.argc, core.argv);
    RunMadeWork();
    EventsDue();
    return true;
  }
  if (QCoreApplication::instance() != core.application) return false;
  // The display's application runs its events without this dispatcher.
  EventsDue();
  // Ending the application drops the events still posted: deliver them first.
  QCoreApplication::sendPostedEvents();
  const QObjectList children = core.application->children();
  for (QObject* child : children) child->setParent(nullptr);
  delete core.application;
  core.application = nullptr;
  QCoreApplication* successor = make(*core.argc, core.argv);
  for (QObject* child : children) child->setParent(successor);
  core.dispatcher->HandTo(QAbstractEventDispatcher::instance());
  return true;
}

}  // namespace qz
