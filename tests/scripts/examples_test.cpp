// The example scripts a new user tries first must keep running.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"

namespace qz::test {
namespace {

TEST(Examples, HelloGreetsInABoxAndEndsWithExitCodeZero) {
  ScriptHarness harness;
  const ScriptRun run = harness.Run({std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/hello.QZ4"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Quazor");
  EXPECT_EQ(run.dialogs[0].text.rfind("Hallo Welt!\r\n\r\nHeute ist ", 0), 0u);
}

}  // namespace
}  // namespace qz::test
