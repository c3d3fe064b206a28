// Label calls in real runs: quoted arguments bound to declared parameters, the
// call variables, and the local variables of a label with option "L".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Call(const std::string& label, const std::string& args) {
  return Line("44", {" " + label, "A" + args});
}

class LabelCallRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }

  ScriptHarness harness_;
};

TEST_F(LabelCallRun, QuotedArgumentsKeepTheirSeparatorsAndDefaultsFillTheRest) {
  const ScriptRun run = RunScript({
      Call("Teile", "\"x;y\""),
      Call("Teile", "1;;3"),
      ShowTraceAndEnd(),
      Label("Teile(a;b=7;c)"),
      Trace("[a]|[b]|[Teile.ParameterAnzahl]|[Teile.Parameter(1)]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "x;y|7|1|x;y;1|7|3|1;");
}

TEST_F(LabelCallRun, ALabelWithOptionLKeepsItsVariablesToItself) {
  const ScriptRun run = RunScript({
      Assign("x", "1"),
      Call("Lokal", ""),
      ExitCode("[x]"),
      Line("5", {"C"}),
      Line("19", {" Lokal", "L"}),
      Assign("x", "5"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 1) << run.err;
}

}  // namespace
}  // namespace qz::test
