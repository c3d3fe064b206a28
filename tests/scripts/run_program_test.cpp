// Command 4 in real runs: a script starts the probe program (tests/programs),
// captures what it prints, waits for it and reads LETZTEREXITCODE and
// LETZTEPROZESSID; a program that does not exist is a script error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Start(std::initializer_list<std::string> options) { return Line("4", options); }

TEST(RunProgramRun, AScriptCapturesOutputAndReadsTheExitCode) {
  ScriptHarness harness;
  harness.SetEnvironment("QZ_PROBE_EXIT", "3");
  harness.SetAnswers({"Ignorieren"});
  const std::string probe = "\"" + std::string(QUAZOR_CHILD_PROBE) + "\"";
  const ScriptRun run = harness.RunLines({
      Start({" " + probe + " eins \"zwei drei\" $(id);x", "Eausgabe"}),
      Trace("[ausgabe]"),
      Start({" " + probe, "W"}),
      Trace("[Qz.SYSTEM.LETZTEREXITCODE]"),
      If("[Qz.SYSTEM.LETZTEPROZESSID] > 0"),
      Trace("gestartet"),
      EndIf(),
      Start({" /gibt/es/nicht -a"}),
      Trace("[Qz.SYSTEM.LETZTEPROZESSID]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler bei der Ausf\xC3\xBChrung");
  EXPECT_EQ(run.dialogs[0].text, "\"/gibt/es/nicht\" -a");
  EXPECT_EQ(run.dialogs[1].title, "Beenden");
  EXPECT_EQ(run.dialogs[1].text, "eins\nzwei drei\n$(id);x\n;3;gestartet;0;");
}

}  // namespace
}  // namespace qz::test
