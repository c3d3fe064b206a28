// Ending the program in real runs: an end requested inside the routine
// "Programm_Abbruch", which runs while a user abort is already ending the
// program, ends the process at that line; the lines after it never run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(ProgramEndRun, AnEndInsideTheAbortRoutineEndsTheProcessAtThatLine) {
  struct Case {
    const char* name;
    std::string ending;  // the line of the routine that asks for the end
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {"the end command", End(), {"Abbrechen"}},
      {"Cancel in a message box", Line("3", {" Weiter?", "B1"}), {"Abbrechen", "Abbrechen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptHarness harness;
    harness.SetAnswers(c.answers);
    // Abort in the box of the division by zero ends the program as a user abort,
    // which runs the routine.
    const ScriptRun run = harness.RunLines({
        ExitCode("1/0"),
        ExitCode("1"),
        End(),
        Label("Programm_Abbruch"),
        ExitCode("3"),
        c.ending,
        ExitCode("9"),
        Line("5", {"Mdanach"}),
        Return(),
    });
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.dialogs.size(), c.answers.size()) << run.err;
    for (const DialogEntry& box : run.dialogs) EXPECT_NE(box.text, "danach");
  }
}

}  // namespace
}  // namespace qz::test
