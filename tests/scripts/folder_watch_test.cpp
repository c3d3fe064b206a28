// The folder watch in a real run: a script watches a folder, a file appears in a
// folder below it, and the watch label runs for every change with the change code and the new
// file's name and path; a folder deleted while watched ends its watch quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

const std::string kWatch =
    "DATEI.VERZEICHNIS\xC3\x9C"
    "BERWACHUNG ";
const std::string kWatchedText = "\xC2\xAE";  // the file-write command's text option

std::string WriteFile(const std::string& path, const std::string& text) {
  return Line("8", {" " + path, kWatchedText + text, "L"});
}
std::string Wait(const std::string& seconds) { return Line("31", {"P" + seconds}); }

TEST(FolderWatchRun, ACreatedFileRunsTheWatchLabelWithItsCode) {
  ScriptHarness harness;
  fs::create_directories(harness.Folder() + "ordner/archiv");
  const std::string folder = harness.Folder() + "ordner";
  const ScriptRun run = harness.RunLines({
      Assign(kWatch + folder, "Geaendert"),
      Trace("[Qz.DATEI.VERZEICHNIS\xC3\x9C"
            "BERWACHUNG " +
            folder + "]"),
      WriteFile(folder + "/archiv/neu.txt", "x"),
      Wait("0.5"),
      Assign(kWatch, ""),
      WriteFile(folder + "/archiv/zwei.txt", "x"),
      Wait("0.3"),
      ShowTraceAndEnd(),
      Label("Geaendert"),
      Trace("[Qz.DATEI.LETZTEVERZEICHNISAKTION] [Qz.DATEI.LETZTESVERZEICHNISELEMENT] "
            "[Qz.DATEI.LETZTERVERZEICHNISNAME] [Qz.DATEI.LETZTERVERZEICHNISNAME2]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  const std::string& trace = run.dialogs[0].text;
  // The write command creates a new file under its own name; no temporary file
  // is made and renamed.
  const std::string created = folder + "/archiv/neu.txt";
  EXPECT_TRUE(trace.starts_with("Geaendert;2 neu.txt " + created + " ;")) << trace;
  EXPECT_EQ(trace.find("TMP"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("zwei.txt"), std::string::npos) << trace;
}

TEST(FolderWatchRun, AFolderDeletedWhileWatchedEndsItsWatchAndTheRunGoesOn) {
  ScriptHarness harness;
  fs::create_directories(harness.Folder() + "weg");
  const std::string folder = harness.Folder() + "weg";
  const ScriptRun run = harness.RunLines({
      Assign(kWatch + folder, "Geaendert"),
      Line("11", {" " + folder}),
      Wait("0.3"),
      Trace("weiter"),
      ShowTraceAndEnd(),
      Label("Geaendert"),
      Trace("[Qz.DATEI.LETZTEVERZEICHNISAKTION]"),
      Return(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_TRUE(run.dialogs[0].text.ends_with("weiter;")) << run.dialogs[0].text;
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace qz::test
