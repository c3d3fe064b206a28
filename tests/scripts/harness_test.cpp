// The end-to-end harness itself: fixture bytes, exit code, dialog log and files.
#include <gtest/gtest-spi.h>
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

// A sanitized quazor that finds a fault may exit with a status the test expects
// anyway, so its report alone must fail the test.
TEST(ScriptHarness, ASanitizerReportOfTheProgramFailsTheTest) {
  for (const char* report :
       {"==1==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1",
        "a.cpp:3:5: runtime error: signed integer overflow: 2147483647 + 1",
        "SUMMARY: AddressSanitizer: 77 byte(s) leaked in 1 allocation(s)."}) {
    ScriptHarness harness;
    const std::string program = std::string("echo '") + report + "' >&2; exit 1";
    ScriptRun run;
    EXPECT_NONFATAL_FAILURE(run = harness.Run({"-c", program}, "/bin/sh"), "sanitizer report");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(report), std::string::npos);
  }
}

TEST(ScriptHarness, AnOrdinaryErrorOutputIsNoSanitizerReport) {
  ScriptHarness harness;
  ScriptRun run = harness.Run({"-c", "echo 'Fehler in Zeile 3: runtime error' >&2; exit 1"}, "/bin/sh");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Fehler in Zeile 3: runtime error\n");
}

}  // namespace
}  // namespace qz::test
