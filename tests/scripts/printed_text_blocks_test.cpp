// A text block printed on the PDF printer runs down to the bottom of the page's
// printable area: a hundred short lines at 6 pt all stand on the page, and at
// 11 pt the lines go on until the next one would begin below the printable
// bottom (A4 with 4 mm margins: 293 mm from the paper's top edge).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <map>
#include <string>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

constexpr double kPrintableBottomMm = 293;
constexpr double kMmPerPoint = 25.4 / 72;

// "Z001^MZ002^M...": lines that the text output command breaks at "^M".
std::string NumberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    if (n > 1) text += "^M";
    text += "Z" + std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
  }
  return text;
}

// The top edge in millimetres of every numbered line the PDF shows.
std::map<int, double> LineTops(const std::string& pdf) {
  QProcess tool;
  tool.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  tool.waitForFinished(20000);
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  static const QRegularExpression word(R"re(yMin="([0-9.]+)"[^>]*>Z([0-9]{3})<)re");
  std::map<int, double> tops;
  for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
    tops[match.captured(2).toInt()] = match.captured(1).toDouble() * kMmPerPoint;
  }
  return tops;
}

std::map<int, double> PrintBlock(ScriptHarness& harness, int points) {
  harness.SetEnvironment("QUAZOR_PRINT_PDF", harness.Folder());
  const ScriptRun run = harness.RunLines({
      Line("40", {" " + NumberedLines(100), "D", "X20", "Y20", "I120", "S" + std::to_string(points),
                  "E"}),
      End(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return LineTops(harness.Folder() + "1.pdf");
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
  EXPECT_LT(tops.at(last), kPrintableBottomMm);
  EXPECT_GE(tops.at(last) + lineHeight, kPrintableBottomMm - 1.0)
      << "the next line would begin below the printable bottom; last line " << last;
}

}  // namespace
}  // namespace qz::test
