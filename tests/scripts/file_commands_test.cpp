// The file-write and file-read commands in a real run: a script builds a file
// line by line, edits it, walks it with next-line reads until DATEI.ENDE, and
// meets the error report of a file that is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

const std::string kText = "\xC2\xAE";  // the file-write command's text option

std::string WriteFile(std::initializer_list<std::string> options) { return Line("8", options); }
std::string ReadFile(std::initializer_list<std::string> options) { return Line("47", options); }

TEST(FileCommandsRun, AScriptWritesEditsAndWalksAFile) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      WriteFile({" liste.txt", kText + "eins", "L"}),
      WriteFile({" liste.txt", kText + "zwei", "A"}),
      WriteFile({" liste.txt", kText + "drei", "A"}),
      WriteFile({" liste.txt", kText + "neu", "V", "Z2"}),
      ReadFile({" liste.txt", "=z", "Z1"}),
      Trace("[z]"),
      Line("33", {" [Qz.DATEI.ENDE]=0"}),
      ReadFile({" liste.txt", "=z", "N"}),
      Trace("[z]"),
      Line("34"),
      Trace("[Qz.DATEI.ENDE]"),
      ReadFile({" fehlt.txt", "=z", "Z1"}),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(harness.ReadFile("liste.txt"), "eins\r\nneu\r\nzwei\r\ndrei\r\n");
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Fehler");
  EXPECT_NE(run.dialogs[0].text.find("Fehlschlag beim Lesen aus Datei"), std::string::npos);
  EXPECT_NE(run.dialogs[0].text.find("fehlt.txt"), std::string::npos);
  EXPECT_EQ(run.dialogs[1].text, "eins;neu;zwei;drei;-1;");
}

}  // namespace
}  // namespace qz::test
