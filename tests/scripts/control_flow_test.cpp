// Control flow and loops in real runs: nested IF blocks, every loop kind, calls
// with arguments, the return-stack limit, event timers, and the mended faults.
// Scripts report through the exit code, or through a trace variable that a leave
// command shows in a box of the dialog log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/support/shared_helpers.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "system/registry/registry_store.h"

namespace qz::test {
namespace {

std::string LoopEnd(const std::string& until = {}) {
  return until.empty() ? Line("34") : Line("34", {" " + until});
}
std::string Call(const std::string& label, std::initializer_list<std::string> more = {}) {
  std::string line = Line("44", {" " + label});
  for (const std::string& option : more) line += "\t" + option;
  return line;
}

class ControlFlowRun : public ::testing::Test {
 protected:
  ScriptRun RunScript(const std::vector<std::string>& lines) { return harness_.RunLines(lines); }
  static std::string TraceOf(const ScriptRun& run) { return ShownTrace(run); }

  ScriptHarness harness_;
};

TEST_F(ControlFlowRun, NestedIfBlocksChooseTheirBranches) {
  const ScriptRun run = RunScript({
      Calculate("a", "2"),
      If("[a]=1"),
      Trace("eins"),
      Else("[a]=2"),
      If("[a]>5"),
      Trace("gross"),
      Else(),
      Trace("zwei"),
      If("0"),
      Trace("nie"),
      EndIf(),
      EndIf(),
      Else(),
      Trace("sonst"),
      EndIf(),
      If("1"),
      Trace("danach"),
      Else(),
      Trace("nie"),
      EndIf(),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "zwei;danach;");
}

TEST_F(ControlFlowRun, CountingWhileAndUntilLoops) {
  const ScriptRun run = RunScript({
      Line("33", {"Z[i]", "S1", "E3"}),
      Trace("[i]"),
      LoopEnd(),
      Trace("[i]"),
      Line("33", {"Zj", "S6", "E1", "W-2"}),
      Trace("[j]"),
      LoopEnd(),
      Calculate("k", "0"),
      Line("33", {" [k]<2"}),
      Calculate("k", "[k]+1"),
      Trace("w[k]"),
      LoopEnd(),
      Line("33"),
      Calculate("k", "[k]+1"),
      Trace("u[k]"),
      Line("5", {"B[k]=4", "S"}),
      LoopEnd("[k]>=9"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "1;2;3;4;6;4;2;w1;w2;u3;u4;");
}

// What a loop start line works out once is only its options: a counter the body
// rewrites (to a text, a huge number, a decimal), an end value read from a
// variable the body changes, and the same loop line run in routines at two call
// levels each count as the values stand on the pass.
TEST_F(ControlFlowRun, EachPassCountsOnFromTheValuesAsTheyStand) {
  const ScriptRun run = RunScript({
      Line("33", {"Zi", "S1", "E5"}),
      Trace("[i]"),
      If("[i]=2"),
      Assign("i", "abc"),
      EndIf(),
      Calculate("n", "[n]+1"),
      Line("5", {"B[n]>=4", "S"}),
      LoopEnd(),
      Trace("[i]"),
      Line("33", {"Zj", "S1", "E5"}),
      Trace("[j]"),
      If("[j]=2"),
      Assign("j", "1e20"),
      EndIf(),
      LoopEnd(),
      Trace("[j]"),
      Line("33", {"Zk", "S1", "E4"}),
      Trace("[k]"),
      If("[k]=2"),
      Assign("k", "2.5"),
      EndIf(),
      LoopEnd(),
      Trace("[k]"),
      Assign("e", "3"),
      Line("33", {"Zm", "S1", "E[e]"}),
      Trace("[m]"),
      If("[m]=2"),
      Assign("e", "5"),
      EndIf(),
      LoopEnd(),
      Trace("[m]"),
      Line("33", {"Zp", "S1", "E2"}),
      Call("Innen"),
      Call("Innen"),
      LoopEnd(),
      ShowTraceAndEnd(),
      Label("Innen"),
      Line("33", {"Zq", "S[p]", "E2"}),
      Trace("[p][q]"),
      LoopEnd(),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "1;2;abc;abc;abc;1;2;1E+20;1;2;3,5;4,5;1;2;3;4;5;6;11;12;11;12;22;22;");
}

// A second loop end inside the body goes back to the loop start that ran last,
// as "continue" does, instead of ending the loop after one pass; one in a routine
// called from the body still leaves the caller's loop alone. Loops are matched by
// counting, so the loop that ends goes on after the first loop end that closes it
// by count, the one inside the body: the rest of the body runs once more (the
// box "4"), then the last loop end finds no start of its own and lets it pass.
TEST_F(ControlFlowRun, ALoopEndInsideTheBodyContinuesTheLoop) {
  const ScriptRun run = RunScript({
      Line("33", {"Zi", "S1", "E3"}),
      If("[i]=2"),
      LoopEnd(),
      EndIf(),
      Line("3", {" [i]", "TSchleife"}),
      LoopEnd(),
      Line("33", {"Zk", "S1", "E2"}),
      Call("Suche"),
      Trace("k[k]"),
      LoopEnd(),
      ShowTraceAndEnd(),
      Label("Suche"),
      Line("33", {"Zj", "S1", "E5"}),
      If("[j]=1"),
      LoopEnd(),
      EndIf(),
      Trace("j[j]"),
      Return(),
      LoopEnd(),
      Return(),
  });
  std::vector<std::string> boxes;
  for (const DialogEntry& box : run.dialogs) {
    if (box.title == "Schleife") boxes.push_back(box.text);
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"1", "3", "4"})) << run.err;
  EXPECT_EQ(TraceOf(run), "j2;k1;j2;k2;");
}

TEST_F(ControlFlowRun, FileAndFolderLoops) {
  std::filesystem::create_directories(harness_.Folder() + "daten/unter");
  harness_.WriteScript("daten/b.txt", {"x"});
  harness_.WriteScript("daten/a.txt", {"x"});
  harness_.WriteScript("daten/c.log", {"x"});
  harness_.WriteScript("daten/unter/x.txt", {"x"});
  const std::string folder = harness_.Folder() + "daten";
  const ScriptRun run = RunScript({
      Line("33", {"Zf", "X1", "P" + folder + "\\*.TXT"}),
      Trace("[f]"),
      LoopEnd(),
      Line("33", {"Zf", "X2", "P" + folder + "/*"}),
      Trace("2[f]"),
      LoopEnd(),
      Line("33", {"Zf", "X3", "P" + folder + "/*"}),
      Trace("3[f]"),
      LoopEnd(),
      Line("33", {"Zf", "X1", "Pdaten/*.fehlt"}),
      Trace("nie"),
      LoopEnd(),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "a.txt;b.txt;2a.txt;2b.txt;2c.log;2unter;3unter;");
}

TEST_F(ControlFlowRun, RegistryLoopsOverTheStore) {
  const std::string home = harness_.Folder() + "home";
  const char* saved = std::getenv("QUAZOR_HOME");
  const std::optional<std::string> savedHome =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("QUAZOR_HOME", home.c_str(), 1);
  ASSERT_TRUE(CreateRegKey(regroot::kCurrentUser, "Software\\Test\\Zwei"));
  ASSERT_TRUE(CreateRegKey(regroot::kCurrentUser, "Software\\Test\\Eins"));
  ASSERT_TRUE(WriteRegValue(regroot::kCurrentUser, "Software\\Test", "", regtype::kString, "s"));
  ASSERT_TRUE(WriteRegValue(regroot::kCurrentUser, "Software\\Test", "Wert", regtype::kDword, "1"));
  if (savedHome) {
    setenv("QUAZOR_HOME", savedHome->c_str(), 1);
  } else {
    unsetenv("QUAZOR_HOME");
  }
  const ScriptRun run = RunScript({
      Line("33", {"Zk", "X4", "PHCU\\Software\\Test"}),
      Trace("[k]"),
      LoopEnd(),
      Line("33", {"Zw", "X5", "PHCU\\Software\\Test"}),
      Trace("[w]"),
      LoopEnd(),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "Eins;Zwei;(Standard);Wert;");
}

TEST_F(ControlFlowRun, TextLineAndWindowLoops) {
  const ScriptRun run = RunScript({
      Calculate("text", "\"rot\"&\"^M\"&\"gr\xC3\xBCn\"&\"^M\"&\"blau\""),
      Line("33", {"Zz", "X7", "Peins^Mzwei^Mdrei"}),
      Trace("[z]"),
      LoopEnd(),
      // Without a display no window is found: the loop runs no pass.
      Line("33", {"Zw", "X6", "P*"}),
      Trace("fenster"),
      LoopEnd(),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(TraceOf(run), "eins;zwei;drei;");
}

TEST_F(ControlFlowRun, CallsBindTheirArgumentsAndReturn) {
  const ScriptRun run = RunScript({
      Call("Summe", {"A3;4"}),
      Trace("[s]"),
      Call("Summe", {"A10"}),
      Trace("[s]"),
      Call("Ziel", {"P"}),
      Trace("nie"),
      Label("Ziel"),
      Call("Fehlt", {"R"}),
      ShowTraceAndEnd(),
      Label("Summe(a;b=5)"),
      Calculate("s", "[a]+[b]"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "7;15;");
}

TEST_F(ControlFlowRun, ALabelCalledSixHundredAndTwoLevelsDeepStopsWithTheOverflowBox) {
  const ScriptRun run = RunScript({
      Label("Tief"),
      Calculate("d", "[d]+1"),
      ExitCode("[d]-500"),
      Line("33", {"Zi", "S1", "E1"}),
      Call("Tief"),
      LoopEnd(),
  });
  // d counts the calls made: 601 went through, the 602nd was refused.
  EXPECT_EQ(run.exitCode, 102) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Fehler!");
  EXPECT_EQ(run.dialogs[0].text,
            "Stapel-\xC3\x9C"
            "berlauf!");
}

TEST_F(ControlFlowRun, AnEventTimerRunsItsLabelWhileTheScriptLoops) {
  const ScriptRun run = RunScript({
      Calculate("n", "0"),
      Call("Tick", {"I", "V0.01", "S"}),
      Line("33", {" [n]<3"}),
      LoopEnd(),
      Call("Tick", {"I", "V0"}),
      ExitCode("[n]"),
      Line("5", {"C"}),
      Label("Tick"),
      Calculate("n", "[n]+1"),
      Return(),
  });
  EXPECT_EQ(run.exitCode, 3) << run.err;
}

TEST_F(ControlFlowRun, AnEventRoutineWithItsOwnFileLoopLeavesTheInterruptedOneAlone) {
  for (const char* file : {"aussen/a", "aussen/b", "aussen/c", "innen/x", "innen/y"}) {
    std::filesystem::create_directories(
        std::filesystem::path(harness_.Folder() + file).parent_path());
    harness_.WriteScript(file, {"x"});
  }
  const std::string outer = harness_.Folder() + "aussen/*";
  const std::string inner = harness_.Folder() + "innen/*";
  const ScriptRun run = RunScript({
      Calculate("n", "0"),
      Call("Tick", {"I", "V0.01", "S"}),
      Line("33", {"Zf", "X1", "P" + outer}),
      Trace("[f]"),
      // Busy until the timer's routine has run once more in between.
      Calculate("m", "[n]+1"),
      Line("33", {" [n]<[m]"}),
      LoopEnd(),
      LoopEnd(),
      Call("Tick", {"I", "V0"}),
      Line("5", {"M[t]|[u]", "C"}),
      Label("Tick"),
      Line("22", {" ", "=u"}),
      Line("33", {"Zg", "X1", "P" + inner}),
      Line("22", {" [g];", "=u", "A"}),
      LoopEnd(),
      Calculate("n", "[n]+1"),
      Return(),
  });
  EXPECT_EQ(TraceOf(run), "a;b;c;|x;y;");
}

TEST_F(ControlFlowRun, MendedFaults) {
  // A false IF with nothing to close it goes on with the next line.
  ScriptRun run = RunScript({If("0"), ExitCode("4")});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  // A line-number target beyond the script's end is a missing target.
  run = RunScript({ExitCode("5"), Call("#99"), ExitCode("6")});
  EXPECT_EQ(run.exitCode, 5);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Ung\xC3\xBCltiges Sprungziel!");
  // A return without a call, and a loop end without a start.
  run = RunScript({LoopEnd(), ExitCode("7"), Return(), ExitCode("8")});
  EXPECT_EQ(run.exitCode, 7);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].title, "Aufruf fehlt!");
}

TEST_F(ControlFlowRun, TheEndCommandRequestsAShutdownOnlyOnRecord) {
  const ScriptRun run = RunScript({ExitCode("9"), Line("5", {"U", "F"}), ExitCode("1")});
  EXPECT_EQ(run.exitCode, 9);
  EXPECT_NE(run.err.find("power request PowerOff forced"), std::string::npos) << run.err;
}

// Text comparisons order characters by their Unicode code, so "€" (0x80 in the
// script's bytes) comes after "Ä" (0xC4), in every command that compares texts.
// A wait whose comparison failed would meet its date test next, which stops the
// run.
TEST_F(ControlFlowRun, TextComparisonsOrderByCharacterCode) {
  const ScriptRun run = RunScript({
      Line("29", {" \u20AC>\u00C4", "X"}),
      Trace("if"),
      EndIf(),
      Line("5", {"T", "B\u00C4<\u20AC", "Mleave"}),
      Line("33", {" \u20AC>=\u00C4", "T"}),
      Trace("loop"),
      Line("5", {"S"}),
      LoopEnd(),
      Line("31", {"A\u00C4<=\u20AC", "X", "D9999-12-31"}),
      Trace("wait"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "leave");
  EXPECT_EQ(run.dialogs[1].text, "if;loop;wait;");
}

}  // namespace
}  // namespace qz::test
