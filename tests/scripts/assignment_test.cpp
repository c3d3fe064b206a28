// Assignments in real runs: option B ends a path with one separator, the one
// the path is written with, so a Windows path stays whole and a native path
// stays native.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string WithSeparator(const std::string& variable, const std::string& value) {
  return Line("22", {" " + value, "=" + variable, "B"});
}

TEST(AssignmentRun, OptionBEndsAPathWithTheSeparatorItIsWrittenWith) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      WithSeparator("w", "C:\\Daten"),
      WithSeparator("n", "/tmp/x"),
      WithSeparator("e", "C:\\Daten\\"),
      Trace("[w]|[n]|[e]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "C:\\Daten\\|/tmp/x/|C:\\Daten\\;") << run.err;
}

}  // namespace
}  // namespace qz::test
