// Scripts that read their own command line through SKRIPT.CMDPARA, jump by
// writing SKRIPT.AKTUELLEZEILE, and switch an event routine off and on through
// an event variable of PROGRAMM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class ProgramScriptRun : public ::testing::Test {
 protected:
  static std::string TraceOf(const ScriptRun& run) {
    return run.dialogs.empty() ? std::string() : run.dialogs.back().text;
  }
  // Writes the lines behind a header as t.QZ4 and runs it with arguments.
  ScriptRun RunWith(const std::vector<std::string>& lines, std::vector<std::string> args) {
    std::vector<std::string> script = {"^Test", "V81"};
    script.insert(script.end(), lines.begin(), lines.end());
    harness_.WriteScript("t.QZ4", script);
    args.insert(args.begin(), "t.QZ4");
    return harness_.Run(args);
  }

  ScriptHarness harness_;
};

TEST_F(ProgramScriptRun, CmdParaGivesTheWordsOfTheCommandLine) {
  const ScriptRun run = RunWith(
      {
          Trace("[Qz.SKRIPT.CMDPARA 1]"),
          Trace("[Qz.SKRIPT.CMDPARA 2]"),
          Trace("[Qz.SKRIPT.CMDPARA 3]"),
          Trace("[Qz.SKRIPT.CMDPARA 4]"),
          Trace("[Qz.SKRIPT.CMDPARA 0]"),
          ShowTraceAndEnd(),
      },
      {"eins", "zwei drei", "vier"});
  EXPECT_EQ(TraceOf(run), "eins;zwei drei;vier;;;") << run.err;
}

TEST_F(ProgramScriptRun, WritingTheCurrentLineJumpsThere) {
  // Header lines do not count: line 1 is the first script line.
  const ScriptRun run = harness_.RunLines({
      Trace("a"),                                 // 1
      Assign("SKRIPT.AKTUELLEZEILE", "2+3"),      // 2
      Trace("b"),                                 // 3
      Trace("c"),                                 // 4
      Trace("d [Qz.SKRIPT.AKTUELLEZEILE]"),       // 5
      ShowTraceAndEnd(),                          // 6
  });
  EXPECT_EQ(TraceOf(run), "a;d 5;") << run.err;
}

// While Sperre holds 1 the timer's ticks are swallowed; after it is 0 the
// routine runs (once: it stops its timer).
TEST_F(ProgramScriptRun, AnEventVariableSwitchesAnEventRoutineOff) {
  const ScriptRun run = harness_.RunLines({
      Assign("Sperre", "1"),
      Assign("PROGRAMM.EREIGNISVARIABLE(Tick)", "Sperre"),
      Line("44", {" Tick", "I", "V0.05", "S"}),
      Line("31", {"P0.3"}),
      Trace("offen"),
      Assign("Sperre", "0"),
      Line("31", {"P0.3"}),
      Trace("[Qz.PROGRAMM.EREIGNISVARIABLE(*)]"),
      ShowTraceAndEnd(),
      Label("Tick"),
      Line("44", {" Tick", "I", "V0", "S"}),
      Trace("tick"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "offen;tick;Sperre;") << run.err;
}

}  // namespace
}  // namespace qz
