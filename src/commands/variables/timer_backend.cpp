#include "commands/variables/timer_backend.h"

#include <QTimer>
#include <utility>

#include "platform/app/core_application.h"

namespace qz {

void QtTimerBackend::LaterDeletion::operator()(QTimer* timer) const {
  timer->stop();
  timer->disconnect();
  timer->deleteLater();
}

int32_t QtTimerBackend::Start(int32_t period, std::function<void()> tick) {
  Application();
  std::unique_ptr<QTimer, LaterDeletion> timer(new QTimer);
  QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
  timer->start(period);
  if (!timer->isActive() || timer->timerId() <= 0) return 0;
  const int32_t id = timer->timerId();
  timers_[id] = std::move(timer);
  return id;
}

void QtTimerBackend::Kill(int32_t id) { timers_.erase(id); }

}  // namespace qz
