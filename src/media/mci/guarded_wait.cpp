#include "media/mci/guarded_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <utility>

#include "model/script/run_state.h"

namespace qz {
namespace {

constexpr int kEscapeVirtualKey = 27;
constexpr int kPollMs = 10;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}

class InputDropper final : public QObject {
 public:
  explicit InputDropper(int breakKey) : breakKey_(breakKey) {}
  bool broken = false;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!IsUserInput(event->type())) return QObject::eventFilter(target, event);
    if (event->type() == QEvent::KeyPress && breakKey_ == kEscapeVirtualKey &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      broken = true;
    return true;
  }

 private:
  int breakKey_;
};

}  // namespace

bool GuardedMediaWait(const std::function<bool()>& finished, int breakKey) {
  if (finished()) return false;
  InputDropper dropper(breakKey);
  QCoreApplication* app = QCoreApplication::instance();
  if (app) app->installEventFilter(&dropper);
  const bool wasSuppressed = std::exchange(Run().gSuppressEvents, true);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (dropper.broken || finished()) loop.quit();
  });
  poll.start(kPollMs);
  loop.exec();
  Run().gSuppressEvents = wasSuppressed;
  if (app) app->removeEventFilter(&dropper);
  return dropper.broken;
}

}  // namespace qz
