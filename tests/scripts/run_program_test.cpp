// Command 4 in real runs: a script starts the probe program (tests/programs),
// captures what it prints, waits for it and reads LETZTEREXITCODE and
// LETZTEPROZESSID; a program that does not exist is a script error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  EXPECT_EQ(run.dialogs[1].text, "eins\r\nzwei drei\r\n$(id);x\r\n;3;gestartet;0;");
}

// Captured output has the run time's CR LF line ends, so the text-line loop
// walks it line by line: a lone LF becomes CR LF, CR LF stays, and CR CR is
// one CR before that.
TEST(RunProgramRun, CapturedOutputIsWalkedLineByLine) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Start({" /usr/bin/printf \"eins\\nzwei\\r\\ndrei\\r\\r\\nvier\\n\"", "Eausgabe"}),
      Line("33", {"Zzeile", "X7", "P[ausgabe]"}),
      Trace("<[zeile]>"),
      Line("34"),
      Line("7", {" [ausgabe]", "=ausgabe", "C"}),
      Trace("[ausgabe]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run),
            "<eins>;<zwei>;<drei>;<vier>;65696E730D0A7A7765690D0A647265690D0A766965720D0A;")
      << run.err;
}

// A launcher in the program's PATH that writes how many arguments it got and
// each one on a line of its own into <name>.log.
void FakeLauncher(const ScriptHarness& harness, const std::string& name) {
  const std::string bin = harness.Folder() + "bin/";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + name) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + harness.Folder() +
                                   name + ".log\"\n";
  std::filesystem::permissions(bin + name, std::filesystem::perms::owner_all);
}

// A document name that begins with "-" reaches the launcher as a name in the
// current folder, never as one of its options.
TEST(RunProgramRun, ADocumentNameBeginningWithAMinusIsNoOptionOfTheLauncher) {
  ScriptHarness harness;
  FakeLauncher(harness, "xdg-open");
  FakeLauncher(harness, "lp");
  const char* path = std::getenv("PATH");
  harness.SetEnvironment("PATH", harness.Folder() + "bin:" + (path ? path : "/usr/bin:/bin"));
  const ScriptRun run = harness.RunLines({
      Start({" --manual", "D", "W"}),
      Start({" -d drucker", "Bprint", "W"}),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(harness.ReadFile("xdg-open.log"), "1\n./--manual\n");
  EXPECT_EQ(harness.ReadFile("lp.log"), "1\n./-d\n");
}

}  // namespace
}  // namespace qz::test
