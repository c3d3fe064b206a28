// Script timers on a fake system-timer backend: starts, restarts and stops, a
// start the system refuses, identifiers the system hands out again, release, and
// ticks in a started run: the label run once or again, never re-entered, its
// condition, a label that drops every timer, a script that has gone, and a tick
// after a stop request.
#include "commands/variables/script_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/errors/last_error.h"
#include "core/state/sys_state.h"
#include "model/script/script_line.h"
#include "support/label_fixture.h"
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
    CurrentState<TimerState>().backend = std::move(fake);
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

// Ticks in a started run; the fixture's routines record themselves when they run.
class TimerTicks : public LabelFixture {
 protected:
  TimerTicks() {
    auto fake = std::make_unique<FakeTimers>();
    timers_ = fake.get();
    CurrentState<TimerState>().backend = std::move(fake);
    AddLine(kWork, 0, "main");
    StartRun();
    qz::Run().gCurLine = 1;
  }

  // A started timer of the current script; its system timer's identifier.
  int32_t Start(const std::string& name, bool continuous, const std::string& label = {}) {
    clTimer& timer = GetTimer(name);
    timer.cSContext = Scripts().gCurrentScript;
    timer.Continuous = continuous;
    timer.TimerEventName = label;
    timer.Interval(100);
    return timer.GetTimerID();
  }
  // The system timer fires. The tick may kill it, so it runs from a copy.
  void Tick(int32_t id) {
    ASSERT_TRUE(timers_->running.contains(id)) << id;
    const std::function<void()> tick = timers_->running.at(id);
    tick();
  }
  static bool Kept(const std::string& name) { return gTimers().Find(name) != nullptr; }

  FakeTimers* timers_;
};

TEST_F(TimerTicks, AOneShotTimerRunsItsLabelOnceAndIsDropped) {
  AddRoutine("Timer(Uhr)_Tick");
  std::vector<std::string> names;
  OnWork("Timer(Uhr)_Tick", [&] { names.push_back(SysState().LastTimerName); });
  SysState().LastTimerName = "vorher";
  const int32_t id = Start("Uhr", false);
  Tick(id);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Timer(Uhr)_Tick"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Uhr"}));
  EXPECT_EQ(SysState().LastTimerName, "vorher");
  EXPECT_FALSE(Kept("Uhr"));
  EXPECT_TRUE(timers_->running.empty());
}

// Another timer's label nests, even when it is the label that runs.
TEST_F(TimerTicks, ATickDuringItsOwnLabelIsDroppedWhileOtherTimersNest) {
  AddRoutine("Takt");
  AddRoutine("Anders");
  const int32_t takt = Start("A", true, "Takt");
  const int32_t anders = Start("B", true, "Anders");
  const int32_t sameLabel = Start("C", true, "Takt");
  bool first = true;
  std::vector<std::string> names;
  OnWork("Takt", [&] {
    if (!std::exchange(first, false)) return;
    Tick(takt);
    Tick(anders);
    Tick(sameLabel);
    names.push_back(SysState().LastTimerName);
  });
  OnWork("Anders", [&] { names.push_back(SysState().LastTimerName); });
  Tick(takt);
  Tick(takt);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Takt", "Anders", "Takt", "Takt"}));
  EXPECT_EQ(names, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(Kept("A") && Kept("B") && Kept("C"));
  EXPECT_EQ(qz::Run().gCurLine, 1);
}

TEST_F(TimerTicks, TheConditionDecidesWhetherTheLabelRunsAndAOneShotStopsAllTheSame) {
  AddRoutine("Lauf");
  CurrentScript().Variables->SetVar("frei", "0", true);
  struct Case {
    const char* condition;
    bool runs;
  };
  const Case cases[] = {
      {"", true}, {"0", false}, {"2-1", true}, {"[frei]", false}, {"abc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    ran_.clear();
    const std::string name = std::string("T") + c.condition;
    GetTimer(name).Condition = c.condition;
    Tick(Start(name, false, "Lauf"));
    EXPECT_EQ(ran_.size(), c.runs ? 1u : 0u);
    EXPECT_FALSE(Kept(name));
  }
  // A timer made by a call line asks the line's condition.
  ran_.clear();
  auto line = std::make_shared<clScriptLine>();
  line->SetOption("\xAE", "0");
  GetTimer("Zeile").CLine = line;
  Tick(Start("Zeile", true, "Lauf"));
  EXPECT_TRUE(ran_.empty());
  EXPECT_TRUE(Kept("Zeile"));
}

TEST_F(TimerTicks, ALabelMayDropEveryTimerItsOwnAmongThem) {
  AddRoutine("Takt");
  const int32_t takt = Start("A", true, "Takt");
  Start("B", true, "Takt");
  OnWork("Takt", [] { gTimers().Clear(); });
  Tick(takt);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Takt"}));
  EXPECT_TRUE(gTimers().empty());
  EXPECT_TRUE(timers_->running.empty());
}

TEST_F(TimerTicks, ATimerWhoseScriptHasGoneRunsNothingAndIsDropped) {
  AddRoutine("Timer(Waise)_Tick");
  const int32_t id = Start("Waise", true);
  {
    auto gone = std::make_shared<clScriptContext>();
    GetTimer("Waise").cSContext = gone;
  }
  Tick(id);
  EXPECT_TRUE(ran_.empty());
  EXPECT_FALSE(Kept("Waise"));
  EXPECT_TRUE(timers_->running.empty());
}

TEST_F(TimerTicks, ATickAfterAStopRequestEndsTheProgramWithoutTheLabel) {
  AddRoutine("Timer(Uhr)_Tick");
  const int32_t id = Start("Uhr", true);
  qz::Run().gStop = true;
  EXPECT_THROW(Tick(id), ProgramEnded);
  EXPECT_TRUE(ran_.empty());
}

}  // namespace
}  // namespace qz::test
