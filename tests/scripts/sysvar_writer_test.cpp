// Scripts that assign system variables and the writer's keywords: MITTE,
// ANTWORT, STANDARDOBJEKT, AUFRUF, MUTTERVARIABLEN and HAUPTVARIABLEN, the "Qz."
// prefix with the script's variable prefix, and a window named after "Anzeige("
// that does not exist. A script shows what it did in the end command's box
// (the trace) and through its exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class WriterScripts : public ::testing::Test {
 protected:
  // The trace the script showed when it ended; empty when it showed none.
  static std::string TraceOf(const ScriptRun& run) {
    return run.dialogs.empty() ? std::string() : run.dialogs.back().text;
  }

  ScriptHarness harness_;
};

TEST_F(WriterScripts, MitteChangesPartOfAVariable) {
  const ScriptRun run = harness_.RunLines({
      Assign("Wort", "ABCDE"),
      Assign("Mitte 2;0;Wort", "XY"),
      Trace("[Wort]"),
      Assign("Wort", "ABCDE"),
      Assign("Mitte 2;-1;Wort", "XY"),
      Trace("[Wort]"),
      Assign("Mitte -1;0;Wort", "Z"),
      Trace("[Wort]"),
      Assign("Mitte 0;0;Wort", "Z"),
      Trace("[Wort]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "AXYDE;AXYBCDE;AXYBCDZ;AXYBCDZ;") << run.err;
}

TEST_F(WriterScripts, AntwortSetsTheAnswerThatTheBoxKeywordsRead) {
  const ScriptRun run = harness_.RunLines({
      Assign("Antwort", "9"),
      Trace("[ANTWORT]"),
      Assign("Antwort", "4"),
      Trace("[ANTWORT] [ANTWORTTEXT]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "7;4 Wiederholen;") << run.err;
}

TEST_F(WriterScripts, StandardobjektGivesNamesWithALeadingDotTheirObject) {
  const ScriptRun run = harness_.RunLines({
      Assign("Standardobjekt", "System"),
      Assign(".ExitCode", "42"),
      Assign("Standardobjekt", "Anderes"),
      Trace("[STANDARDOBJEKT]"),
      Assign("Standardobjekt", ""),
      Trace("[STANDARDOBJEKT]"),
      Assign("Standardobjekt", ""),
      Assign("Standardobjekt", ""),
      Trace("[LEN x[STANDARDOBJEKT]]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 42) << run.err;
  EXPECT_EQ(TraceOf(run), "SYSTEM\r\nANDERES;SYSTEM;1;");
}

TEST_F(WriterScripts, AufrufRunsALabelAndComesBack) {
  const ScriptRun run = harness_.RunLines({
      Trace("a"),
      Assign("Aufruf", "Routine"),
      Trace("b"),
      ShowTraceAndEnd(),
      Label("Routine"),
      Trace("r"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "a;r;b;") << run.err;
}

TEST_F(WriterScripts, ParentAndMainVariablesOfAScriptWithoutParentsAreItsOwn) {
  const ScriptRun run = harness_.RunLines({
      Assign("Muttervariablen(1000).Tiefe", "5"),
      Assign("Hauptvariablen.Haupt", "6"),
      Trace("[Tiefe] [Haupt] [Qz.Muttervariablen.Tiefe] [Qz.Hauptvariablen.Haupt]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "5 6 5 6;") << run.err;
}

TEST_F(WriterScripts, WithTheVariablePrefixOnlyQzReachesTheKeywords) {
  harness_.WriteScript("p.QZ4", {
                                    "^Prefix",
                                    "V81",
                                    "V91",
                                    Assign("Qz.Antwort", "5"),
                                    Assign("Antwort", "3"),
                                    Trace("[ANTWORT] [Qz.ANTWORT]"),
                                    ShowTraceAndEnd(),
                                });
  const ScriptRun run = harness_.Run({"p.QZ4"});
  EXPECT_EQ(TraceOf(run), "3 5;") << run.err;
}

TEST_F(WriterScripts, AMissingTargetWindowIsReportedAndTheScriptGoesOn) {
  harness_.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Assign("Anzeige(Neben).Titel", "Hallo"),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Setzen");
  EXPECT_EQ(run.dialogs[0].text, "Zielfenster 'NEBEN' nicht gefunden!");
  EXPECT_EQ(run.dialogs[0].answer, "Ignorieren");
  EXPECT_EQ(TraceOf(run), "weiter;");
}

}  // namespace
}  // namespace qz::test
