// The PDF printer's folder (QUAZOR_PRINT_PDF) that cannot take a job: missing,
// a file, read-only, or gone between two jobs. A job that cannot be written
// ends its printing line, the script goes on, the program says why in one line
// on stderr however many lines the job had (no lines of the toolkit), and the
// job numbers count only the files written: the first job that can be written
// after a failed one takes the number the failed one would have had.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

const std::string kWriteText = "\xC2\xAE";  // the file-write command's text option

// A report of `count` printed lines, the last one ending the job.
std::vector<std::string> Report(const std::string& name, int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) {
    std::string line = Line(
        "36", {" " + name + " Zeile " + std::to_string(n), "X10", "Y" + std::to_string(5 * n)});
    if (n == count) line += "\tE";
    lines.push_back(line);
  }
  return lines;
}

// The lines of stderr that name the text (the print folder's path).
std::vector<std::string> LinesNaming(const std::string& err, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

std::string PdfText(const std::string& pdf) {
  QProcess tool;
  tool.start("pdftotext", {QString::fromStdString(pdf), "-"});
  tool.waitForFinished(20000);
  return tool.readAllStandardOutput().toStdString();
}

bool ReadOnlyFolderRefusesUs(const std::string& folder) {
  return ::access(folder.c_str(), W_OK) != 0;
}

TEST(PrintFolderFaults, AJobThatCannotBeWrittenSaysSoOnceAndTakesNoNumber) {
  struct Case {
    const char* name;
    // Makes the print folder unusable before the script starts (folder is its
    // path without the final "/").
    void (*spoil)(const std::string& folder);
    // Script lines between the failing report and the next one, which the
    // print folder then takes (the command run in the script's folder).
    std::vector<std::string> mend;
    // A job is written before the folder is spoilt by the script.
    bool writtenFirst;
    const char* nextFile;
  };
  const std::vector<Case> cases = {
      {"missing", [](const std::string&) {}, {Line("11", {" pdf\\", "A"})}, false, "1.pdf"},
      {"a file",
       [](const std::string& folder) { std::ofstream(folder) << "keine Mappe"; },
       {Line("16", {" pdf", "L"}), Line("11", {" pdf\\", "A"})},
       false,
       "1.pdf"},
      {"read-only",
       [](const std::string& folder) {
         std::filesystem::create_directory(folder);
         ::chmod(folder.c_str(), 0555);
       },
       {Line("11", {" pdf\\", "I"}), Line("11", {" pdf\\", "A"})},
       false,
       "1.pdf"},
      {"gone between two jobs",
       [](const std::string& folder) { std::filesystem::create_directory(folder); },
       {Line("11", {" pdf\\", "A"})},
       true,
       "2.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptHarness harness;
    const std::string folder = harness.Folder() + "pdf";
    c.spoil(folder);
    if (std::string(c.name) == "read-only" && !ReadOnlyFolderRefusesUs(folder)) {
      std::cout << "[ passed over ] read-only print folder: this user writes into it anyway\n";
      ::chmod(folder.c_str(), 0755);
      continue;
    }
    harness.SetEnvironment("QUAZOR_PRINT_PDF", folder + "/");
    std::vector<std::string> lines;
    if (c.writtenFirst) {
      lines = Report("Erster", 2);
      lines.push_back(Line("11", {" pdf\\", "I"}));
    }
    for (const std::string& line : Report("Verloren", 40)) lines.push_back(line);
    lines.push_back(Line("8", {" weiter.txt", kWriteText + "weiter", "L"}));
    for (const std::string& line : c.mend) lines.push_back(line);
    for (const std::string& line : Report("Neu", 2)) lines.push_back(line);
    lines.push_back(End());
    const ScriptRun run = harness.RunLines(lines);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(harness.ReadFile("weiter.txt"), "weiter\r\n") << "the script went on";
    EXPECT_EQ(run.err.find("QPainter"), std::string::npos) << run.err;
    const std::vector<std::string> said = LinesNaming(run.err, folder);
    ASSERT_EQ(said.size(), 1u) << run.err;
    EXPECT_NE(said.front().find("print job"), std::string::npos) << said.front();
    const std::string next = folder + "/" + c.nextFile;
    ASSERT_TRUE(std::filesystem::exists(next)) << run.err;
    const std::string text = PdfText(next);
    EXPECT_NE(text.find("Neu Zeile 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Verloren"), std::string::npos) << text;
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u) << "only the written job's file";
  }
}

}  // namespace
}  // namespace qz::test
