// Scripts that read and set the properties of their window by the property
// keywords: the fill style and fill colour given in the window command's
// property list, the border style and the scale mode read back; every keyword
// the window has takes an assignment and reads back what it was given, and a
// value the property cannot take leaves it as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Read(const std::string& keyword) {
  return Trace(keyword + "=[Anzeige." + keyword + "]");
}

TEST(WindowPropertyScripts, TheWindowCommandsListSetsTheFillAndTheFrameReadsBack) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("39", {" Eigenschaften", "W100", "H60", "+FÜLLSTIL=3;FÜLLFARBE=$255"}),
      Read("FÜLLSTIL"),
      Read("FillStyle"),
      Read("FÜLLFARBE"),
      Read("FillColor"),
      Read("RANDART"),
      Read("ScaleMode"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run),
            "FÜLLSTIL=3;FillStyle=3;FÜLLFARBE=255;FillColor=255;RANDART=1;ScaleMode=6;")
      << run.err;
}

struct Assignment {
  std::string keyword;
  std::string value;
  std::string reads;
};

TEST(WindowPropertyScripts, EveryWindowKeywordTakesAnAssignment) {
  const std::vector<Assignment> cases = {
      {"TITEL", "Neu", "Neu"},
      {"MAUSZEIGER", "2", "2"},
      {"RANDART", "2", "2"},
      {"RANDART", "0", "0"},
      {"RANDART", "3", "3"},
      {"RANDART", "5", "5"},
      {"RANDART", "9", "5"},  // no border style: kept
      {"RANDART", "1", "1"},
      {"SCHRIFTART", "Courier", "Courier"},
      {"SCHRIFTGRÖßE", "12", "12"},
      {"SCHRIFTFETT", "1", "-1"},
      {"SCHRIFTKURSIV", "1", "-1"},
      {"SCHRIFTUNTERSTRICHEN", "1", "-1"},
      {"SCHRIFTDURCHGESTRICHEN", "1", "-1"},
      {"SCHRIFTFARBE", "255", "255"},
      {"HINTERGRUNDFARBE", "65280", "65280"},
      {"FÜLLFARBE", "16711680", "16711680"},
      {"FÜLLFARBE", "2 * 128", "256"},  // a keyword's number is an expression
      {"FillColor", "257", "257"},
      {"FillColor", "2 * 129", "257"},  // the platform's name takes the text as it is
      {"FillColor", "-1", "257"},       // no colour: kept
      {"FÜLLSTIL", "5", "5"},
      {"FillStyle", "7", "7"},
      {"FillStyle", "8", "7"},  // no fill style: kept
      {"X", "25.4", "25,4"},
      {"Y", "50.8", "50,8"},
      {"AUSSENBREITE", "127", "127"},
      {"AUSSENHÖHE", "63.5", "63,5"},
      {"AKTIV", "0", "0"},
      {"AKTIV", "1", "-1"},
      {"ScaleMode", "6", "6"},
      {"ScaleMode", "3", "6"},  // the window's lengths stay millimetres
      {"HILFEKONTEXTID", "12", "12"},
      {"SICHTBAR", "0", "0"},
  };
  std::vector<std::string> lines = {Line("39", {" Eigenschaften", "W100", "H60"})};
  std::string expected;
  for (const Assignment& row : cases) {
    lines.push_back(Assign("Anzeige." + row.keyword, row.value));
    lines.push_back(Read(row.keyword));
    expected += row.keyword + "=" + row.reads + ";";
  }
  lines.push_back(ShowTraceAndEnd());
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), expected) << run.err;
}

}  // namespace
}  // namespace qz::test
