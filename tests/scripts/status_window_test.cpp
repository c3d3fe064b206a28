// The status command in real runs: every command logs the window's caption, main
// text, status line and bar value, so the order of the options and the bounds of
// the bar show in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

// The stored status line with its options (" " the main text).
std::string Status(const std::vector<std::string>& options) {
  std::string line = "41\t0\t";
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

std::vector<DialogEntry> StatusLines(const ScriptRun& run) {
  std::vector<DialogEntry> lines;
  for (const DialogEntry& entry : run.dialogs) {
    if (entry.kind == "Status") lines.push_back(entry);
  }
  return lines;
}

TEST(StatusCommand, TheOptionsFillTheStatusLineAndTheBarInTheirOrder) {
  const struct {
    std::vector<std::string> options;
    std::string line;
    std::string bar;
  } cases[] = {
      {{"P150"}, "150 %", "100"},
      {{"P-5"}, "-5 %", "0"},
      {{"P30", "FKopiere"}, "Kopiere", "30"},
      {{"FKopiere", "P30"}, "Kopiere", "30"},
      {{"Pabc"}, "0 %", "0"},
      {{"P50", "M0"}, "50 %", "50"},
      {{"P80", "M-4"}, "80 %", "80"},
      {{"P150", "M200"}, "150 %", "150"},
      {{"P250", "M200"}, "250 %", "200"},
      {{"P10", "P20"}, "10 %", "20"},
      {{"F~~", "P40"}, "", "40"},
      {{"FNur Text"}, "Nur Text", "0"},
  };
  ScriptHarness harness;
  for (const auto& c : cases) {
    std::vector<std::string> options = {" Kopiere Dateien"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(Status(options));
    const ScriptRun run = harness.RunLines({Status(options), End()});
    const std::vector<DialogEntry> logged = StatusLines(run);
    ASSERT_EQ(logged.size(), 1u) << run.err;
    EXPECT_EQ(logged[0].title, "Status");
    EXPECT_EQ(logged[0].text, "Kopiere Dateien");
    EXPECT_EQ(logged[0].buttons, c.line);
    EXPECT_EQ(logged[0].answer, c.bar);
  }
}

TEST(StatusCommand, TheWindowKeepsItsStateUntilUnloadEndsTheCommandAndStartsItOver) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Status({" Erster Text", "CMein Status", "P40"}),
      Status({"P60"}),
      Status({"U", "CNach U", "P90"}),
      Status({"IKeinFenster"}),
      End(),
  });
  const std::vector<DialogEntry> logged = StatusLines(run);
  ASSERT_EQ(logged.size(), 3u) << run.err;
  // The second command keeps text and caption; its P replaces the bar.
  EXPECT_EQ(logged[1].title, "Mein Status");
  EXPECT_EQ(logged[1].text, "Erster Text");
  EXPECT_EQ(logged[1].answer, "60");
  // After U nothing of the line took effect, and the window starts over.
  EXPECT_EQ(logged[2].title, "Status");
  EXPECT_EQ(logged[2].text, "-");
  EXPECT_EQ(logged[2].buttons, "");
  EXPECT_EQ(logged[2].answer, "0");
  EXPECT_EQ(run.exitCode, 0);
}

TEST(StatusCommand, TheCopyCommandDrawsOnTheSameBar) {
  ScriptHarness harness;
  harness.WriteScript("a.txt", {"eins"});
  const ScriptRun run = harness.RunLines({
      Status({" Kopieren", "P10"}),
      Line("12", {" a.txt",
                  "\xC2\xAE"
                  "b.txt",
                  "P70"}),
      Status({"S"}),
      End(),
  });
  const std::vector<DialogEntry> logged = StatusLines(run);
  ASSERT_EQ(logged.size(), 2u) << run.err;
  EXPECT_EQ(logged[1].answer, "70");
  EXPECT_EQ(harness.ReadFile("b.txt"), "eins\r\n");
}

}  // namespace
}  // namespace qz::test
