// Records, flag sets and script timers in real runs: a record defined, filled
// and packed; flags set and counted; a timer whose tick label runs a counted
// number of times before it stops itself. Scripts report through a trace
// variable that a leave command shows in a box of the dialog log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class VariableKindsRun : public ::testing::Test {
 protected:
  std::string TraceOf(const std::vector<std::string>& lines) {
    return ShownTrace(harness_.RunLines(lines));
  }

  ScriptHarness harness_;
};

TEST_F(VariableKindsRun, ATimerLabelRunsUntilItStopsItsTimer) {
  const std::string trace = TraceOf({
      Calculate("n", "0"),
      Line("44", {" Tick", "I", "V0.05", "S"}),
      Line("31", {"E"}),
      Trace("nie"),
      ShowTraceAndEnd(),
      Label("Tick"),
      Calculate("n", "[n]+1"),
      Trace("tick[n]"),
      If("[n]=3"),
      Line("44", {" Tick", "I", "V0"}),
      ShowTraceAndEnd(),
      EndIf(),
      Return(),
  });
  EXPECT_EQ(trace, "tick1;tick2;tick3;");
}

TEST_F(VariableKindsRun, ATimerOfTheTimerCategoryTicksUntilItIsStopped) {
  const std::string trace = TraceOf({
      Calculate("n", "0"),
      Assign("TIMER(Takt).EREIGNIS", "Zaehlen"),
      Assign("TIMER(Takt).ENDLOS", "1"),
      Assign("TIMER(Takt).START", "50"),
      Line("31", {"E"}),
      Trace("nie"),
      ShowTraceAndEnd(),
      Label("Zaehlen"),
      Calculate("n", "[n]+1"),
      Trace("[TIMER.LETZTERTIMER][n]"),
      If("[n]=4"),
      Assign("TIMER(Takt).STOPP", ""),
      Trace("[TIMER(Takt).INTERVALL]"),
      ShowTraceAndEnd(),
      EndIf(),
      Return(),
  });
  EXPECT_EQ(trace, "TAKT1;TAKT2;TAKT3;TAKT4;0;");  // the writer gets names upper-cased
}

TEST_F(VariableKindsRun, RecordsAndFlagSetsThroughTheirCategories) {
  const std::string trace = TraceOf({
      Assign("STRUKTUR(p)._AUFBAU", "a&=5;b!=65;name(4)=xy"),
      Assign("STRUKTUR(p).NAME", "abcdef"),
      Trace("[STRUKTUR(p)._LISTE(,)]"),
      Trace("[STRUKTUR(p)._LÄNGE]"),
      Assign("STRUKTUR(p)._LISTE(,)", "7"),
      Trace("[STRUKTUR(p)._WERT(1)]/[STRUKTUR(p).b!]/[STRUKTUR(p).name]"),
      Assign("FLAGS(f).FLAG(3)", "1"),
      Assign("FLAGS(f).12", "1"),
      Trace("[FLAGS(f).ANZAHL]/[FLAGS(f).ANZAHLGESETZT]/[FLAGS(f).FLAG(12)]/[FLAGS(f).4]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(trace, "5,65,abcd;9;7/65/xy;16/2/1/0;");
}

}  // namespace
}  // namespace qz::test
