// Picture variables through the BILD category in real runs: a picture loaded
// into a variable is read back, and LÖSCHEN empties the variable without a box
// and without putting anything else in its place, whether a script window is
// open or not.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

TEST(PictureVariables, ClearingEmptiesTheVariableWithoutABoxOrASnapshot) {
  const struct {
    const char* what;
    std::vector<std::string> before;
  } cases[] = {
      {"without a window", {}},
      {"with a script window open", {Line("39", {" Haupt", "GHaupt", "W120", "H90"})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptHarness harness;
    harness.SetEnvironment("LC_ALL", "de_DE.UTF-8");
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(harness.Folder() + "bild.png")));
    std::vector<std::string> lines = c.before;
    const std::vector<std::string> reads = {
        Trace("[Qz.BILD(Foto).LADEN bild.png]"),
        Trace("[Qz.BILD(Foto).BREITEPIXEL]x[Qz.BILD(Foto).H\u00D6HEPIXEL]"),
        Trace("[Qz.BILD(Foto).L\u00D6SCHEN]"),
        Trace("[Qz.BILD(Foto).NUMMER]/[Qz.BILD(Foto).BREITEPIXEL]/[Qz.BILD(Foto).TYP]"),
        // A variable emptied already, and one never filled, clear nothing.
        Trace("[Qz.BILD(Foto).L\u00D6SCHEN]/[Qz.BILD(Nie).L\u00D6SCHEN]/"
              "[Qz.BILD(Nie).NUMMER]"),
        // The variable takes a picture again.
        Trace("[Qz.BILD(Foto).LADEN bild.png]/[Qz.BILD(Foto).BREITEPIXEL]"),
        ShowTraceAndEnd(),
    };
    lines.insert(lines.end(), reads.begin(), reads.end());
    const ScriptRun run = harness.RunLines(lines);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> boxes;
    for (const DialogEntry& box : run.dialogs) boxes.push_back(box.title + ": " + box.text);
    EXPECT_EQ(boxes, std::vector<std::string>{"Beenden: 1;7x5;Wahr;//;//;1/7;"});
  }
}

}  // namespace
}  // namespace qz::test
