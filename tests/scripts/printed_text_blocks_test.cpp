// Text printed on the PDF printer runs down to the bottom of the page's
// printable area and goes on at the top of the next page: a hundred short lines
// at 6 pt all stand on one page, and at 11 pt a line that would pass the
// printable bottom (A4 with 4 mm margins: 293 mm from the paper's top edge)
// begins the next page at the top of its printable area (4 mm), with and
// without a block width, from the text output and the printing command alike.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr double kPrintableBottomMm = 293;
constexpr double kMmPerPoint = 25.4 / 72;

// "Z001^MZ002^M...": lines that the text output command breaks at "^M" (or
// the pilcrow, the other line end that the substitution reads).
std::string NumberedLines(int count, const std::string& lineEnd = "^M") {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text += lineEnd;
    text += "Z" + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
  }
  return text;
}

constexpr double kPrintableTopMm = 4;

// The top edge in millimetres of every numbered line on one page of the PDF.
std::map<int, double> LineTops(const std::string& pdf, int page) {
  QProcess tool;
  const QString number = QString::number(page);
  tool.start("pdftotext", {"-bbox", "-f", number, "-l", number, QString::fromStdString(pdf), "-"});
  tool.waitForFinished(20000);
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  static const QRegularExpression word(R"re(yMin="([0-9.]+)"[^>]*>Z([0-9]{3})<)re");
  std::map<int, double> tops;
  for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
    tops[match.captured(2).toInt()] = match.captured(1).toDouble() * kMmPerPoint;
  }
  return tops;
}

// The lines of each page of the PDF, pages 1 to 3.
std::vector<std::map<int, double>> PageLineTops(const std::string& pdf) {
  return {LineTops(pdf, 1), LineTops(pdf, 2), LineTops(pdf, 3)};
}

// Prints the hundred lines with the command (40 with D, or 36) and options.
std::vector<std::map<int, double>> PrintLines(ScriptHarness& harness, const char* command,
                                              const std::string& options,
                                              const std::string& lineEnd = "^M") {
  harness.SetEnvironment("QUAZOR_PRINT_PDF", harness.Folder());
  std::string line = Line(command, {" " + NumberedLines(100, lineEnd), "X20", "Y20", "E"});
  if (!options.empty()) line += "\t" + options;
  const ScriptRun run = harness.RunLines({line, End()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return PageLineTops(harness.Folder() + "1.pdf");
}

std::map<int, double> PrintBlock(ScriptHarness& harness, int points) {
  const std::string options = "D\tI120\tS" + std::to_string(points);
  return PrintLines(harness, "40", options).front();
}

TEST(PrintedTextBlocks, SmallLinesAllStandOnThePage) {
  ScriptHarness harness;
  const std::map<int, double> tops = PrintBlock(harness, 6);
  ASSERT_EQ(tops.size(), 100u);
  EXPECT_EQ(tops.begin()->first, 1);
  EXPECT_LT(tops.rbegin()->second, kPrintableBottomMm);
}

TEST(PrintedTextBlocks, TheBlockRunsToThePrintableBottom) {
  ScriptHarness harness;
  const std::map<int, double> tops = PrintBlock(harness, 11);
  ASSERT_GE(tops.size(), 2u);
  const int last = tops.rbegin()->first;
  EXPECT_EQ(static_cast<int>(tops.size()), last) << "no line is left out above the last one";
  const double lineHeight = tops.at(last) - tops.at(last - 1);
  EXPECT_LT(tops.at(last) + lineHeight, kPrintableBottomMm + 1.0)
      << "the last line of the page ends above the printable bottom; last line " << last;
  EXPECT_GE(tops.at(last) + 2 * lineHeight, kPrintableBottomMm - 1.0)
      << "the next line would pass the printable bottom; last line " << last;
}

// A hundred lines at 11 pt take two pages, every line printed once, the second
// page beginning at the top of its printable area.
TEST(PrintedTextBlocks, LinesThatPassThePageBottomGoOnOnTheNextPage) {
  struct Case {
    const char* command;
    const char* options;
  };
  const Case cases[] = {
      {"36", "S11"}, {"36", "S11\tI170"}, {"40", "D\tS11"}, {"40", "D\tS11\tI170"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.options);
    ScriptHarness harness;
    const std::vector<std::map<int, double>> pages = PrintLines(harness, c.command, c.options, "¶");
    const std::map<int, double>& first = pages[0];
    const std::map<int, double>& second = pages[1];
    ASSERT_GE(first.size(), 2u);
    ASSERT_GE(second.size(), 2u);
    EXPECT_TRUE(pages[2].empty());
    EXPECT_EQ(first.size() + second.size(), 100u);
    EXPECT_EQ(first.begin()->first, 1);
    EXPECT_EQ(first.rbegin()->first + 1, second.begin()->first);
    EXPECT_EQ(second.rbegin()->first, 100);
    const double lineHeight = first.at(2) - first.at(1);
    EXPECT_LT(first.rbegin()->second + lineHeight, kPrintableBottomMm + 1.0);
    // The words' boxes reach a little above the line's top.
    EXPECT_GE(second.begin()->second, kPrintableTopMm - 0.5);
    EXPECT_LT(second.begin()->second, kPrintableTopMm + 1.0);
  }
}

}  // namespace
}  // namespace qz::test
