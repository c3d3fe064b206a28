// Script timers on a fake system-timer backend: starts, restarts and stops, a
// start the system refuses, identifiers the system hands out again, release, and
// ticks that run the label.
#include "commands/variables/script_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors/last_error.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

// Hands out the lowest free identifier, as systems that reuse identifiers do;
// a refusal gives 0. Records every start and kill.
class FakeTimers : public TimerBackend {
 public:
  int32_t Start(int32_t period, std::function<void()> tick) override {
    log.push_back("start " + std::to_string(period));
    if (refuse) return 0;
    int32_t id = 1;
    while (running.contains(id)) ++id;
    running[id] = std::move(tick);
    return id;
  }
  void Kill(int32_t id) override {
    log.push_back("kill " + std::to_string(id));
    running.erase(id);
  }

  bool refuse = false;
  std::map<int32_t, std::function<void()>> running;
  std::vector<std::string> log;
};

class ScriptTimer : public RunFixture {
 protected:
  ScriptTimer() {
    auto fake = std::make_unique<FakeTimers>();
    timers_ = fake.get();
    Rt().Get<TimerState>().backend = std::move(fake);
  }
  std::vector<std::string> TakeLog() { return std::exchange(timers_->log, {}); }

  FakeTimers* timers_;
};

TEST_F(ScriptTimer, StartsRestartsAndStops) {
  struct Step {
    int32_t interval;
    int32_t reads;
    std::vector<std::string> log;
  };
  clTimer& timer = GetTimer("Uhr");
  for (const Step& step : std::vector<Step>{
           {0, 0, {}},  // never started: nothing to stop
           {500, 500, {"start 500"}},
           {1000, 1000, {"kill 1", "start 1000"}},  // one system timer, not two
           {0, 0, {"kill 1"}},
           {0, 0, {}},
           {-1, 0, {}},
           {250, 250, {"start 250"}},
           {-1, -1, {"kill 1"}},
       }) {
    timer.Interval(step.interval);
    EXPECT_EQ(timer.Interval(), step.reads) << step.interval;
    EXPECT_EQ(TakeLog(), step.log) << step.interval;
  }
  EXPECT_TRUE(timers_->running.empty());
}

TEST_F(ScriptTimer, AStoppedTimerNeverKillsAnIdentifierHandedOutAgain) {
  clTimer& first = GetTimer("Eins");
  first.Interval(100);
  first.Interval(0);
  clTimer& second = GetTimer("Zwei");
  second.Interval(100);
  ASSERT_EQ(second.GetTimerID(), first.GetTimerID());  // the identifier came back
  TakeLog();

  first.Interval(0);
  first.Interval(-1);
  gTimers().Remove("Eins");  // released: it stops, but is not running
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_TRUE(timers_->running.contains(second.GetTimerID()));
}

TEST_F(ScriptTimer, ARefusedStartIsReportedAndLeavesTheTimerStopped) {
  Answer({"Ignorieren"});
  timers_->refuse = true;
  clTimer& timer = GetTimer("Uhr");
  timer.Interval(500);
  EXPECT_EQ(timer.Interval(), -1);
  EXPECT_EQ(LastError().Text, "Timer Uhr konnte nicht gestartet werden");
  EXPECT_EQ(LastError().Description, "Timer-Start");
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Timer-Start");

  timers_->refuse = false;
  TakeLog();
  timer.Interval(500);  // the failed start left nothing to kill
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"start 500"}));
  EXPECT_EQ(timer.Interval(), 500);
}

TEST_F(ScriptTimer, ReleasingARunningTimerStopsItsTicks) {
  GetTimer("Uhr").Interval(100);
  const int32_t id = GetTimer("Uhr").GetTimerID();
  TakeLog();
  gTimers().Clear();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"kill " + std::to_string(id)}));
  EXPECT_TRUE(timers_->running.empty());
}

TEST_F(ScriptTimer, ATickOfATimerNoLongerKeptStopsIt) {
  auto loose = std::make_shared<clTimer>("Lose");
  loose->Interval(100);
  TakeLog();
  timers_->running.at(loose->GetTimerID())();
  EXPECT_EQ(loose->Interval(), -1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"kill 1"}));
}

}  // namespace
}  // namespace qz::test
