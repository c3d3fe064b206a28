// Script timers of the TIMER category in real runs: a one-shot timer runs its
// label exactly once, a continuous 100 ms timer ticks about ten times in a
// second until it is stopped, and a label that stops every timer, its own among
// them, lets the program end. The main flow waits endlessly, so the program
// lives on its timers. Scripts report through a trace variable shown in a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/number.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string WaitEndlessly() { return Line("31", {"E"}); }
// A box titled "Beenden" with the trace; the script goes on.
std::string ShowTrace() { return Line("5", {"M[t]"}); }

class ScriptTimerRun : public ::testing::Test {
 protected:
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }

  ScriptHarness harness_;
};

// The writer gets timer names upper-cased: LETZTERTIMER reads them so.
TEST_F(ScriptTimerRun, AOneShotTimerRunsItsLabelExactlyOnce) {
  const ScriptRun run = harness_.RunLines({
      Assign("TIMER(Einmal).EREIGNIS", "Einmal"),
      Assign("TIMER(Einmal).START", "50"),
      Assign("TIMER(Ohne).START", "80"),
      Assign("TIMER(Ende).EREIGNIS", "Zeigen"),
      Assign("TIMER(Ende).START", "600"),
      WaitEndlessly(),
      Label("Einmal"),
      Trace("einmal [Qz.TIMER.LETZTERTIMER] [Qz.TIMER(Einmal).INTERVALL]"),
      Return(),
      Label("Timer(Ohne)_Tick"),
      Trace("ohne"),
      Return(),
      Label("Zeigen"),
      Trace("[Qz.TIMER(Einmal).INTERVALL]|[Qz.TIMER.LETZTERTIMER]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "einmal EINMAL -1;ohne;|ENDE;");
}

// Takt ticks every 100 ms; one second later (a time text) Ende stops it, and
// Pruefen looks 300 ms after that whether it ticked again.
TEST_F(ScriptTimerRun, AContinuousTimerTicksAboutTenTimesASecondUntilItIsStopped) {
  const ScriptRun run = harness_.RunLines({
      Calculate("n", "0"),
      Assign("TIMER(Takt).EREIGNIS", "Zaehlen"),
      Assign("TIMER(Takt).ENDLOS", "1"),
      Assign("TIMER(Takt).START", "100"),
      Assign("TIMER(Ende).EREIGNIS", "Anhalten"),
      Assign("TIMER(Ende).START", "0:00:01"),
      WaitEndlessly(),
      Label("Zaehlen"),
      Calculate("n", "[n]+1"),
      Return(),
      Label("Anhalten"),
      Assign("TIMER(Takt).STOPP", ""),
      Assign("k", "[n]"),
      Assign("TIMER(Nachher).EREIGNIS", "Pruefen"),
      Assign("TIMER(Nachher).START", "300"),
      Return(),
      Label("Pruefen"),
      Trace("[k]"),
      Trace("[n]"),
      Trace("[Qz.TIMER(Takt).INTERVALL]"),
      ShowTraceAndEnd(),
  });
  const std::string trace = TraceOf(run);
  const std::string ticks = trace.substr(0, trace.find(';'));
  const double count = StrToNumber(ticks);
  EXPECT_GE(count, 7) << trace;
  EXPECT_LE(count, 11) << trace;
  EXPECT_EQ(trace, ticks + ";" + ticks + ";0;");
}

// TIMER.STOPP inside a label drops every timer, the one whose label runs among
// them; the label runs to its end, and with no timer left the program ends.
TEST_F(ScriptTimerRun, ALabelThatStopsEveryTimerLetsTheProgramEnd) {
  const ScriptRun run = harness_.RunLines({
      Calculate("n", "0"),
      Assign("TIMER(Takt).EREIGNIS", "Zaehlen"),
      Assign("TIMER(Takt).ENDLOS", "1"),
      Assign("TIMER(Takt).START", "20"),
      Assign("TIMER(Zweiter).EREIGNIS", "Nie"),
      Assign("TIMER(Zweiter).START", "5000"),
      WaitEndlessly(),
      ExitCode("1"),
      End(),
      Label("Zaehlen"),
      Calculate("n", "[n]+1"),
      If("[n]=3"),
      Assign("TIMER.STOPP", ""),
      Trace("[n]/[Qz.TIMER(Takt).INTERVALL]/[Qz.TIMER(Zweiter).ID]/[Qz.TIMER.LETZTERTIMER]"),
      ShowTrace(),
      ExitCode("[n]"),
      EndIf(),
      Return(),
      Label("Nie"),
      Trace("nie"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "3///TAKT;");
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u);
}

}  // namespace
}  // namespace qz::test
