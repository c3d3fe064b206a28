// The TIMER category on a fake system-timer backend: timers made by writing and
// never by reading, intervals as numbers, times and values that are none, the
// keys read back, and STOPP with and without a name.
#include "sysvars/script/timer_category.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/variables/script_timer.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

class CountingTimers : public TimerBackend {
 public:
  int32_t Start(int32_t, std::function<void()>) override { return ++started; }
  void Kill(int32_t) override { ++killed; }
  int32_t started = 0;
  int32_t killed = 0;
};

class TimerCategory : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterSysVars();
    RegisterWindowSysVars();
    auto fake = std::make_unique<CountingTimers>();
    timers_ = fake.get();
    CurrentState<TimerState>().backend = std::move(fake);
  }
  void TearDown() override {
    gTimers().Clear();
    SetDefaultLocale(previousLocale_);
  }

  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previousLocale_;
  CountingTimers* timers_ = nullptr;
};

TEST_F(TimerCategory, IntervalsFromNumbersTimesAndValuesThatAreNone) {
  EXPECT_EQ(Read("[Qz.TIMER(X).INTERVALL]"), "");
  EXPECT_TRUE(gTimers().empty());

  struct Case {
    std::string value;
    std::string interval;
  };
  for (const Case& c : std::vector<Case>{
           {"250", "250"}, {"0:00:05", "5000"}, {"5", "5"}, {"2*100", "200"},
           {"", "200"}, {"abc", "0"}, {"1e12", "200"},
       }) {
    Write("TIMER(Takt).START", "100");
    Write("TIMER(Takt).INTERVALL", "200");
    Write("TIMER(Takt).START", c.value);
    EXPECT_EQ(Read("[Qz.TIMER(takt).INTERVALL]"), c.interval) << c.value;
  }
  Write("TIMER.INTERVALL", "250");
  EXPECT_NE(gTimers().Find("__Timer"), nullptr);
  EXPECT_EQ(Read("[Qz.TIMER.INTERVALL]"), "250");
}

TEST_F(TimerCategory, KeysReadBackAndStops) {
  Write("TIMER(A).EREIGNIS", "  Weiter  ");
  EXPECT_EQ(Read("[Qz.TIMER(A).INTERVALL]"), "0");  // made, never started
  Write("TIMER(A).ENDLOS", "1");
  Write("TIMER(A).BEDINGUNG", "[x] > 1");
  Write("TIMER(A).START", "100");
  const std::vector<std::pair<std::string, std::string>> reads = {
      {"[Qz.TIMER(A).EREIGNIS]", "Weiter"},
      {"[Qz.TIMER(A).ENDLOS]", "1"},
      {"[Qz.TIMER(A).ID]", std::to_string(timers_->started)},
      {"[Qz.TIMER(A).UNBEKANNT]", ""},
  };
  for (const auto& [reference, value] : reads) EXPECT_EQ(Read(reference), value) << reference;
  EXPECT_EQ((*gTimers().Find("A"))->Condition, "[x] > 1");

  Write("TIMER(A).STOPP", "");
  EXPECT_EQ(Read("[Qz.TIMER(A).INTERVALL]"), "0");
  EXPECT_NE(gTimers().Find("A"), nullptr);

  Write("TIMER(B).START", "100");
  const int32_t killedBefore = timers_->killed;
  Write("TIMER.STOPP", "");
  EXPECT_TRUE(gTimers().empty());
  EXPECT_EQ(timers_->killed, killedBefore + 1);  // only B still ran

  SysState().LastTimerName = "Takt";
  EXPECT_EQ(Read("[Qz.TIMER.LETZTERTIMER]"), "Takt");
}

TEST_F(TimerCategory, AnExpiryTimeThatHasPassedDoesNothing) {
  Write("TIMER(A).ABLAUFZEIT", "keine Zeit");
  Write("TIMER(A).ABLAUFZEIT", "00:00:00");
  EXPECT_EQ(Read("[Qz.TIMER(A).INTERVALL]"), "0");
  EXPECT_EQ(timers_->started, 0);
}

TEST_F(TimerCategory, ReadingNeverMakesATimerAndWritingAnyKeyDoes) {
  SysState().LastTimerName = "Takt";
  for (const char* key : {"ID", "INTERVALL", "ENDLOS", "EREIGNIS", "BEDINGUNG", "LETZTERTIMER"}) {
    EXPECT_EQ(Read(std::string("[Qz.TIMER(X).") + key + "]"), "") << key;
  }
  EXPECT_TRUE(gTimers().empty());

  Write("TIMER(X).UNBEKANNT", "5");
  EXPECT_EQ(Read("[Qz.TIMER(X).INTERVALL]"), "0");
  EXPECT_EQ(Read("[Qz.TIMER(X).ID]"), "0");
  EXPECT_EQ(Read("[Qz.TIMER(X).ENDLOS]"), "0");
  EXPECT_EQ(timers_->started, 0);
}

TEST_F(TimerCategory, ContinuousFromValueTexts) {
  struct Case {
    const char* value;
    const char* continuous;
  };
  for (const Case& c : std::vector<Case>{
           {"1", "1"},
           {"-1", "1"},
           {"0,5", "1"},
           {"0", "0"},
           {"2-2", "0"},
           {"abc", "0"},
           {"", "0"},
       }) {
    Write("TIMER(E).ENDLOS", "1");
    Write("TIMER(E).ENDLOS", c.value);
    EXPECT_EQ(Read("[Qz.TIMER(E).ENDLOS]"), c.continuous) << c.value;
  }
}

TEST_F(TimerCategory, AnExpiryTimeLaterTodayStartsTheTimer) {
  const QTime now = QTime::currentTime();
  const QTime later = now.addSecs(5);
  if (later < now) GTEST_SKIP() << "five seconds from now is tomorrow";
  Write("TIMER(A).ABLAUFZEIT", later.toString("HH:mm:ss").toStdString());
  const double interval = StrToNumber(Read("[Qz.TIMER(A).INTERVALL]"));
  EXPECT_GE(interval, 4000);
  EXPECT_LE(interval, 5000);
  EXPECT_EQ(timers_->started, 1);
}

}  // namespace
}  // namespace qz
