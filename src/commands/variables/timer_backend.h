#pragma once
// The system timers behind script timers: a start returns an identifier (0 when
// the system refuses), a kill ends the timer of an identifier. Identifiers may be
// handed out again once their timer is killed. The run time uses Qt timers of the
// GUI thread; tests put a backend of their own in its place.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace qz {

class TimerBackend {
 public:
  virtual ~TimerBackend() = default;
  // Starts a timer that calls tick every period milliseconds; 0 when refused.
  virtual int32_t Start(int32_t period, std::function<void()> tick) = 0;
  // Kills the timer of an identifier; an unknown one is ignored.
  virtual void Kill(int32_t id) = 0;
};

class QtTimerBackend : public TimerBackend {
 public:
  int32_t Start(int32_t period, std::function<void()> tick) override;
  void Kill(int32_t id) override;

 private:
  // A Qt timer may be killed while its own tick runs: it stops at once and goes
  // when Qt is done with it.
  struct LaterDeletion {
    void operator()(QTimer* timer) const;
  };
  std::map<int32_t, std::unique_ptr<QTimer, LaterDeletion>> timers_;
};

}  // namespace qz
