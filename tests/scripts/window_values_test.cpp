// Scripts that read the values of script windows by name: a window that does not
// exist is reported once per reference in a box titled "Element" and reads "?",
// while asking whether it exists reads "0" without a box.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(WindowValueScripts, AMissingWindowIsReportedAndReadsAQuestionMark) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Trace("[Anzeige(Nix).EXISTIERT]"),
      Trace("[Anzeige(nix).TITEL]"),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Element");
  EXPECT_EQ(run.dialogs[0].text, "Zielfenster 'NIX' nicht gefunden!");
  EXPECT_EQ(run.dialogs[0].answer, "Ignorieren");
  EXPECT_EQ(ShownTrace(run), "0;?;weiter;");
}

}  // namespace
}  // namespace qz::test
