// Scripts with tray icons and named balloon tips, run by the real program on
// the offscreen platform, where no tray host runs: the refused icon is reported
// and the run goes on; balloons copy the default balloon's look, read back
// their settings in the user's number format, and count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

class TrayBalloonScripts : public ::testing::Test {
 protected:
  std::string TraceOf(const std::vector<std::string>& lines) {
    const ScriptRun run = harness_.RunLines(lines);
    EXPECT_EQ(run.dialogs.size(), 1u) << run.err;
    return run.dialogs.empty() ? std::string() : run.dialogs.back().text;
  }

  ScriptHarness harness_;
};

TEST_F(TrayBalloonScripts, WithoutATrayHostTheIconIsReportedAndTheRunGoesOn) {
  harness_.SetAnswers({"Ignorieren", "Ignorieren"});
  const ScriptRun run = harness_.RunLines({
      Line("56", {" Mein Programm", "E", "D1", "BHallo;Welt;1;2"}),
      Trace("nach1"),
      Line("56", {"E", "D1"}),
      Trace("nach2"),
      Line("56", {"E", "D5"}),
      Line("56", {"D1"}),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 3u) << run.err;
  for (size_t box = 0; box < 2; ++box) {
    EXPECT_EQ(run.dialogs[box].text.rfind("Taskbar-Symbol konnte nicht erstellt werden", 0), 0u)
        << run.dialogs[box].text;
    EXPECT_EQ(run.dialogs[box].title,
              "Fehler Taskbar-Symbol 1 in Zeile " + std::to_string(1 + 2 * box));
  }
  EXPECT_EQ(run.dialogs[2].text, "nach1;nach2;");
}

TEST_F(TrayBalloonScripts, WithoutErrorBoxesTheRefusedIconIsSilent) {
  const ScriptRun run = harness_.RunLines({
      Line("25", {"N"}),
      Line("56", {"E"}),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, "weiter;");
}

TEST_F(TrayBalloonScripts, NewBalloonsCopyTheDefaultsAndKeepTheirOwnText) {
  EXPECT_EQ(TraceOf({
                Assign("BALLOON.TYP", "0"),
                Assign("BALLOON.HINTERGRUNDFARBE", "$255"),
                Assign("BALLOON.TEXT", "Standardtext"),
                Assign("BALLOON.SCHLIESSSYMBOL", "1"),
                Assign("BALLOON(b2).TITEL", "Zweiter"),
                Trace("[Qz.BALLOON(b2).TYP]/[Qz.BALLOON(b2).HINTERGRUNDFARBE]/"
                      "[Qz.BALLOON(b2).TEXT]/[Qz.BALLOON(b2).SCHLIESSSYMBOL]/"
                      "[Qz.BALLOON(b2).TITEL]"),
                Trace("[Qz.BALLOON.TEXT]/[Qz.BALLOON.SCHLIEßSYMBOL]"),
                ShowTraceAndEnd(),
            }),
            "0/255//0/Zweiter;Standardtext/1;");
}

TEST_F(TrayBalloonScripts, SettingsReadBackAndBadValuesChangeNothing) {
  EXPECT_EQ(TraceOf({
                Assign("BALLOON(b).ZENTRIERT", "1"),
                Assign("BALLOON(b).ICON", "2"),
                Assign("BALLOON(b).TYP", "3"),
                Assign("BALLOON(b).ICON", "viel"),
                Assign("BALLOON(b).TYP", "x"),
                Trace("[Qz.BALLOON(b).ZENTRIERT]/[Qz.BALLOON(b).ICON]/[Qz.BALLOON(b).TYP]"),
                Assign("BALLOON(b).ZENTRIERT", "vielleicht"),
                Assign("BALLOON(b).SICHTBARZEIT", "2"),
                Trace("[Qz.BALLOON(b).ZENTRIERT]/[Qz.BALLOON(b).SICHTBARZEIT]"),
                Assign("BALLOON(b).ZENTRIERT", "0"),
                Assign("BALLOON(b).ELEMENT", "gibtsnicht"),
                Assign("BALLOON(b).ZEIGENANPOSITION", "10"),
                Assign("BALLOON(b).ZEIGEN", "1"),
                Trace("[Qz.BALLOON(b).ZENTRIERT]/[Qz.BALLOON(b).ELEMENT]/[Qz.BALLOON(nie).TEXT]"),
                ShowTraceAndEnd(),
            }),
            "True/2/3;True/2;False/0/;");
}

TEST_F(TrayBalloonScripts, TheDelayReadsBackInTheUsersNumberFormat) {
  const struct {
    const char* locale;
    const char* trace;
  } cases[] = {
      {"en_US.UTF-8", "0.25/0.5/5;"}, {"de_DE.UTF-8", "0,25/0,5/5;"}, {"C", "0,25/0,5/5;"}};
  for (const auto& c : cases) {
    harness_.SetEnvironment("LC_ALL", c.locale);
    EXPECT_EQ(TraceOf({
                  Assign("BALLOON(v).VERZÖGERUNG", "0.25"),
                  Assign("BALLOON(w).TEXT", "neu"),
                  Trace("[Qz.BALLOON(v).VERZÖGERUNG]/[Qz.BALLOON(w).VERZÖGERUNG]/"
                        "[Qz.BALLOON(w).SICHTBARZEIT]"),
                  ShowTraceAndEnd(),
              }),
              c.trace)
        << c.locale;
  }
}

TEST_F(TrayBalloonScripts, TheCountFollowsNamesRemovalsAndRemovingAll) {
  EXPECT_EQ(TraceOf({
                Trace("[Qz.BALLOON.ANZAHL]"),
                Assign("BALLOON(a).TEXT", "1"),
                Assign("BALLOON(B).TEXT", "2"),
                Assign("BALLOON(b).TITEL", "gleicher Name"),
                Assign("BALLOON.TEXT", "Standard"),
                Trace("[Qz.BALLOON.ANZAHL]"),
                Assign("BALLOON(a).ENTFERNEN", "1"),
                Trace("[Qz.BALLOON.ANZAHL]/[Qz.BALLOON(a).TEXT]/[Qz.BALLOON(b).TEXT]"),
                Assign("BALLOON.ALLEENTFERNEN", "1"),
                Trace("[Qz.BALLOON.ANZAHL]"),
                Line("33", {"Zi", "S1", "E1000"}),
                Assign("BALLOON(n[i]).TEXT", "[i]"),
                Line("34"),
                Trace("[Qz.BALLOON.ANZAHL]/[Qz.BALLOON(n777).TEXT]"),
                ShowTraceAndEnd(),
            }),
            "0;3;2//2;0;1000/777;");
}

}  // namespace
}  // namespace qz::test
