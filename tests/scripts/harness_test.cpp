// The end-to-end harness itself: fixture bytes, exit code, dialog log and files.
#include <gtest/gtest.h>

#include "support/script_harness.h"

namespace qz::test {
namespace {

TEST(ScriptHarness, WritesWindows1252WithCrLfAndTabFields) {
  ScriptHarness harness;
  harness.WriteScript("A.QZ4", {"^Gr\xC3\xB6\xC3\x9F" "e", Fields({"19", "0", "", " Start"})});
  EXPECT_EQ(harness.ReadFile("A.QZ4"), "^Gr\xF6\xDF" "e\r\n19\t0\t\t Start\r\n");
}

TEST(ScriptHarness, ReportsExitCodeDialogLogAndFilesOfTheProgram) {
  ScriptHarness harness;
  // A stand-in program that behaves like a script run: one logged box, one file, exit 3.
  const std::string program =
      "printf 'MsgBox\\tTitel\\tZeile1\\\\r\\\\nZeile2\\tOK\\tOK\\n' >> \"$QUAZOR_DIALOG_LOG\";"
      "printf x > out.txt; exit 3";
  ScriptRun run = harness.Run({"-c", program}, "/bin/sh");
  EXPECT_EQ(run.exitCode, 3);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].kind, "MsgBox");
  EXPECT_EQ(run.dialogs[0].title, "Titel");
  EXPECT_EQ(run.dialogs[0].text, "Zeile1\r\nZeile2");
  EXPECT_EQ(run.dialogs[0].answer, "OK");
  EXPECT_EQ(harness.ReadFile("out.txt"), "x");
}

TEST(ScriptHarness, PassesTheAnswersFileToTheProgram) {
  ScriptHarness harness;
  harness.SetAnswers({"Ja"});
  ScriptRun run = harness.Run({"-c", "head -n1 \"$QUAZOR_DIALOG_ANSWERS\""}, "/bin/sh");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "Ja\n");
}

}  // namespace
}  // namespace qz::test
