// A relative QUAZOR_DIALOG_LOG names a file of the folder the program was
// started in, not of the script's folder, which becomes current at the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(RelativeDialogLog, IsWrittenInTheStartFolder) {
  ScriptHarness harness;
  std::filesystem::create_directory(harness.Folder() + "skripte");
  harness.WriteScript("skripte/t.QZ4", {"^Test", "V81", Trace("gezeigt"), ShowTraceAndEnd()});
  harness.SetEnvironment("QUAZOR_DIALOG_LOG", "boxen.log");
  const ScriptRun run = harness.Run({"skripte/t.QZ4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadFileBytes(harness.Folder() + "boxen.log").find("gezeigt;"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(harness.Folder() + "skripte/boxen.log"));
}

}  // namespace
}  // namespace qz::test
