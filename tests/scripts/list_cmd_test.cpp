// The list command (52), the list values and the list writes through the real
// program: each script builds its lists on a window, reads them back through
// references into its trace and shows the trace as it ends. The cases are the
// edge cases of the list command and of the list rows of the writer's
// element route, and the bad input a list meets.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text/number.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string List(std::initializer_list<std::string> options) { return Line("52", options); }

// A window of 100 x 80 mm to hold the lists.
std::string Window() { return Line("39", {" Listen", "X10", "Y10", "W100", "H80"}); }

// The trace of a script that opens the window, runs the lines and shows what
// it traced.
std::string TraceOf(ScriptHarness& harness, std::vector<std::string> lines) {
  lines.insert(lines.begin(), Window());
  lines.push_back(ShowTraceAndEnd());
  const ScriptRun run = harness.RunLines(lines);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ShownTrace(run);
}

std::string TraceOf(std::vector<std::string> lines) {
  ScriptHarness harness;
  return TraceOf(harness, std::move(lines));
}

std::string Value(const std::string& id, const std::string& property = {}) {
  return "[Anzeige.Element(" + id + ")" + (property.empty() ? "" : "." + property) + "]";
}

TEST(ListCommandScripts, ALineWithoutIdMakesAListBoxNamedByItsIndex) {
  EXPECT_EQ(TraceOf({
                List({"Ieins¶zwei", "X5", "Y5", "W30", "H20"}),
                List({"Idrei", "X40", "Y5", "W30", "H20"}),
                Trace(Value("1", "LISTE") + "|" + Value("2", "LISTE") + "|" + Value("1", "TYP")),
                Trace(Value("1", "ANZAHL") + "|" + Value("2", "?")),
                // The first combo box is "1" of its own list, and combo boxes are
                // searched first.
                List({"Ivier", "C", "X5", "Y40", "W30"}),
                Trace(Value("1", "LISTE") + "|" + Value("1", "TYP")),
            }),
            "eins\r\nzwei|drei|ListBox;2|1;vier|ComboBox;");
}

TEST(ListCommandScripts, SmallAndNegativeWidthsAsTheyAreRead) {
  ScriptHarness harness;
  const std::string trace =
      TraceOf(harness, {
                           List({" Schmal", "X5", "Y5", "W2.5", "H2.5"}),
                           List({" Null", "X5", "Y20", "W0", "H10"}),
                           List({" Breit", "W-5", "Y30", "H10"}),
                           List({" Rechts", "X10", "W-5", "Y45", "H10"}),
                           Trace(Value("Schmal", "BREITE") + "|" + Value("Schmal", "HÖHE")),
                           Trace("[Anzeige.INNENBREITE]"),
                           Trace(Value("Breit", "BREITE")),
                           Trace(Value("Rechts", "BREITE")),
                       });
  // W 2.5 gives 2; W -5 before any X reaches from the left -1 to 5 mm before
  // the right edge; after X 10 from there.
  const size_t first = trace.find(';');
  EXPECT_EQ(trace.substr(0, first), "2|2");
  const std::string rest = trace.substr(first + 1);
  const size_t second = rest.find(';');
  const double inner = StrToNumber(rest.substr(0, second));
  const std::string widths = rest.substr(second + 1);
  const size_t third = widths.find(';');
  EXPECT_NEAR(StrToNumber(widths.substr(0, third)), inner - 5 + 1, 1e-9) << trace;
  EXPECT_NEAR(StrToNumber(widths.substr(third + 1)), inner - 5 - 10, 1e-9) << trace;
}

TEST(ListCommandScripts, SortingBySeparatorTextAndNumber) {
  EXPECT_EQ(TraceOf({
                List({" S", "Ib;2¶a;10¶c;1", "S", "4;"}),
                List({" T", "Ib;2¶a;10¶c;1", "T", "4;"}),
                List({" T3", "Ib;2¶a;10¶c;1", "T", "3", "4;"}),
                List({" Zwei", "Ix::5¶y::4", "S", "4::"}),
                List({" B", "Ia¶b¶c"}),
                List({" B", "Ix¶y", "B2"}),
                List({" P", "IAnna¶anna¶Otto", "P"}),
                Trace(Value("S", "LISTE")),
                Trace(Value("T", "LISTE")),
                Trace(Value("T3", "LISTE")),
                Trace(Value("Zwei", "LISTE")),
                Trace(Value("B", "LISTE")),
                Trace(Value("P", "LISTE")),
            }),
            "c;1\r\na;10\r\nb;2;c;1\r\nb;2\r\na;10;a;10\r\nb;2\r\nc;1;y::4\r\nx::5;"
            "a\r\ny\r\nx\r\nb\r\nc;Anna\r\nOtto;");
}

TEST(ListCommandScripts, SelectionByNumbersZeroAndMinusOne) {
  EXPECT_EQ(TraceOf({
                // 0: the item added last, wherever sorting put it.
                List({" Null", "Ie¶a¶c", "S", "A0"}),
                List({" Letzte", "Ia¶b¶c¶d¶e", "A-1"}),
                // 7 of 5 items, blanks and letters: the current item stays.
                List({" Sieben", "Ia¶b¶c¶d¶e", "A2"}),
                List({" Sieben", "A7"}),
                List({" Sieben", "A  ;abc"}),
                Trace(Value("Null") + "|" + Value("Null", "TEXT")),
                Trace(Value("Letzte") + "|" + Value("Letzte", "MARKIERTE")),
                Trace(Value("Sieben") + "|" + Value("Sieben", "MARKIERTE")),
            }),
            "2|c;5|5;2|2;");
}

TEST(ListCommandScripts, SeveralSelectedItemsOnlyWithM) {
  EXPECT_EQ(TraceOf({
                // Without M the item an entry makes current is the one selected.
                List({" Ohne", "Ia¶b¶c¶d", "A1;3"}),
                List({" Mit", "Ia¶b¶c¶d", "M", "K"}),
                List({" Mit", "M", "N", "A2;4"}),
                Trace(Value("Ohne", "MARKIERTE") + "|" + Value("Ohne", "MARKIERT(3)") + "|" +
                      Value("Ohne", "MARKIERT(1)") + "|" + Value("Ohne")),
                Trace(Value("Mit", "MARKIERTE") + "|" + Value("Mit")),
            }),
            "3|-1|0|3;2;4|4;");
}

// A list without M keeps at most one selected item whatever its lines select:
// each selection entry unselects the item selected before. With M they add up.
TEST(ListCommandScripts, ASingleSelectionListKeepsOneSelectedItem) {
  using Options = std::vector<std::string>;
  struct Case {
    std::vector<Options> lines;  // options of lines on the list L of the items a to d
    std::string marked;          // MARKIERTE, then the list's value
  };
  const std::vector<Case> cases = {
      {{{"A1"}, {"A2"}, {"A3"}}, "3|3"},
      {{{"N", "A1"}, {"N", "A2"}, {"N", "A3"}}, "3|3"},
      {{{"A1"}, {"A2"}, {"N"}, {"A4"}, {"N"}}, "4|0"},
      {{{"A2"}, {"A7"}}, "2|2"},
      {{{"A3"}, {"A0"}}, "4|4"},
      {{{"A1"}, {"A-1"}}, "4|4"},
      {{{"A2"}, {"A5;x;1"}}, "1|1"},
      {{{"A2;3;2"}, {"A2"}}, "2|2"},
      {{{"M", "A1"}, {"M", "A2"}, {"M", "A3"}}, "1;2;3|3"},
      {{{"M", "A1;2"}, {"A4"}}, "4|4"},
  };
  for (const Case& test : cases) {
    std::vector<std::string> lines = {List({" L", "Ia¶b¶c¶d"})};
    std::string steps;
    for (const Options& options : test.lines) {
      std::string line = List({" L"});
      for (const std::string& option : options) line += "\t" + option;
      lines.push_back(line);
      for (const std::string& option : options) steps += option + " ";
      steps += "| ";
    }
    lines.push_back(Trace(Value("L", "MARKIERTE") + "|" + Value("L")));
    EXPECT_EQ(TraceOf(lines), test.marked + ";") << steps;
  }
}

// A combo box has one current item and no selection of its own.
TEST(ListCommandScripts, AComboBoxSelectsItsCurrentItem) {
  EXPECT_EQ(TraceOf({
                List({" K", "C", "Irot¶grün¶blau"}),
                List({" K", "C", "A1"}),
                List({" K", "C", "A3"}),
                Trace(Value("K", "MARKIERTE") + "|" + Value("K", "TEXT")),
                List({" K", "C", "N", "A9"}),
                Trace(Value("K", "MARKIERTE") + "|" + Value("K")),
            }),
            "3|blau;|0;");
}

TEST(ListCommandScripts, RemovalByNumberAndOfTheElement) {
  EXPECT_EQ(TraceOf({
                List({" E", "Ia¶b¶c"}),
                List({" E", "E0"}),
                List({" E", "E4"}),
                Trace(Value("E", "LISTE")),
                List({" E", "E2"}),
                Trace(Value("E", "LISTE")),
                List({" Weg", "1"}),
                List({" E", "1"}),
                Trace("[Anzeige.Element(E).EXISTIERT]" + Value("E", "ANZAHL")),
            }),
            "a\r\nb\r\nc;a\r\nc;;");
}

TEST(ListCommandScripts, TheDriveListShowsTheDriveOfItsFirstLetter) {
  EXPECT_EQ(TraceOf({
                List({" Laufwerk", "F", "Ic:\\data", "X5", "Y5", "W40"}),
                Trace(Value("Laufwerk", "TEXT") + "|" + Value("Laufwerk", "TEXT(1)") + "|" +
                      Value("Laufwerk")),
                // A letter the drive table does not map changes nothing.
                List({" Laufwerk", "F", "Iq:"}),
                Trace(Value("Laufwerk", "TEXT")),
            }),
            "c|c:|1;c;");
}

TEST(ListCommandScripts, AFailingStepEndsTheCommandUntilTheFirstSelectionEntry) {
  EXPECT_EQ(TraceOf({
                List({" Ohne", "Ia¶b¶c", "X5", "Y5", "W30", "H20"}),
                List({" Mit", "Ia¶b¶c", "X40", "Y5", "W30", "H20"}),
                // Without A the failing removal (item -1) ends the command: the
                // list stays visible. From A on it is skipped: the list hides.
                List({" Ohne", "E-1", "U"}),
                List({" Mit", "A2", "E-1", "U"}),
                Trace("[Anzeige.Element(Ohne).SICHTBAR]|[Anzeige.Element(Mit).SICHTBAR]"),
                Trace(Value("Mit")),
                // A width that would be negative ends the command before the items.
                List({" Breit", "Ix", "W-500"}),
                Trace(Value("Breit", "ANZAHL")),
            }),
            "-1|0;2;0;");
}

TEST(ListCommandScripts, ItemsFromLinesAndFilePatterns) {
  ScriptHarness harness;
  std::ofstream(harness.Folder() + "b.txt") << "b";
  std::ofstream(harness.Folder() + "a.txt") << "a";
  std::ofstream(harness.Folder() + "c.log") << "c";
  EXPECT_EQ(TraceOf(harness,
                    {
                        List({" Zeilen", "Ia¶"}),
                        List({" Leer", "I"}),
                        List({" Dateien", "R", "I*.txt"}),
                        List({" Nichts", "R", "I*.gibtsnicht"}),
                        List({" Fehlt", "R", "I/gibt/es/nicht/*.*"}),
                        Trace(Value("Zeilen", "ANZAHL") + "|" + Value("Leer", "ANZAHL")),
                        Trace(Value("Dateien", "LISTE")),
                        Trace(Value("Nichts", "ANZAHL") + "|" + Value("Fehlt", "ANZAHL")),
                    }),
            "2|0;a.txt\r\nb.txt;0|0;");
}

TEST(ListCommandScripts, AMissingTargetWindowIsReportedAndNothingIsDone) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Window(),
      List({" L", "7Nix", "Ia"}),
      Trace("[Anzeige.Element(L).ANZAHL]"),
      ShowTraceAndEnd(),
  });
  ASSERT_GE(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Liste");
  EXPECT_EQ(run.dialogs[0].text, "Zielfenster 'Nix' nicht gefunden!");
  EXPECT_EQ(run.dialogs[0].buttons, "Abbrechen|Wiederholen|Ignorieren");
  EXPECT_EQ(ShownTrace(run), ";");
}

TEST(ListCommandScripts, ValuesOfEntriesSearchAndExtraNumbers) {
  EXPECT_EQ(
      TraceOf({
          List({" L", "IApfel¶Birne¶Banane", "A2"}),
          Assign("Anzeige.ELEMENT(L).EXTRA(3)", "40+2"),
          Trace(Value("L", "TEXT") + "|" + Value("L", "TEXT3") + "|" + Value("L", "EXTRA(3)")),
          Trace(Value("L", "SUCHE(b*e)") + "|" + Value("L", "SUCHE(?pfel)") + "|" +
                Value("L", "SUCHE(x*)")),
          Trace(Value("L", "TEXT(0)") + "|" + Value("L", "TEXT(99)") + "|" +
                Value("L", "SUCHE([)")),
      }),
      "Birne|Banane|42;2|1|;||;");
}

TEST(ListCommandScripts, WritesReplaceInsertAndRemoveEntries) {
  EXPECT_EQ(TraceOf({
                List({" L", "Ia¶b¶c", "A2"}),
                Assign("Anzeige.ELEMENT(L).TEXT(0)", "B"),
                Assign("Anzeige.ELEMENT(L).TEXT(1)", "A"),
                Trace(Value("L", "LISTE")),
                Assign("Anzeige.ELEMENT(L).EINFÜGEN(1)", "x"),
                Assign("Anzeige.ELEMENT(L).EINFÜGEN", "z"),
                Trace(Value("L", "LISTE")),
                Assign("Anzeige.ELEMENT(L).EINTRAGENTFERNEN", "99"),
                Assign("Anzeige.ELEMENT(L).EXTRA(abc)", "5"),
                Assign("Anzeige.ELEMENT(L).EINTRAGENTFERNEN", "2"),
                Trace(Value("L", "LISTE")),
                Assign("Anzeige.ELEMENT(L).LISTE", ""),
                Trace(Value("L", "ANZAHL")),
            }),
            "A\r\nB\r\nc;A\r\nx\r\nB\r\nc\r\nz;A\r\nB\r\nc\r\nz;0;");
}

TEST(ListCommandScripts, ALineBreakUnderTheEmptyPropertyInsertsBehindTheSelectedEntry) {
  EXPECT_EQ(TraceOf({
                List({" L", "Ia¶b¶c", "A2"}),
                Assign("Anzeige.ELEMENT(L)", "x¶y¶z"),
                Trace(Value("L", "LISTE")),
                Assign("Anzeige.ELEMENT(L)", "ohne"),
                Trace(Value("L", "LISTE")),
            }),
            "a\r\nx\r\ny\r\nz\r\nc;a\r\nohne\r\ny\r\nz\r\nc;");
}

// A loop of "count" passes over the lines, with i counting from 1.
std::vector<std::string> Loop(int count, std::initializer_list<std::string> lines) {
  std::vector<std::string> loop = {Line("33", {"Zi", "S1", "E" + std::to_string(count)})};
  loop.insert(loop.end(), lines.begin(), lines.end());
  loop.push_back(Line("34"));
  return loop;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& part : parts)
    lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

TEST(ListCommandScripts, AListFilledLineByLineHoldsUpToItsBoundQuietly) {
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines(Joined({
      {Window()},
      Loop(32767, {List({" L", "IName [i]", "X5", "Y5", "W40", "H40"})}),
      {List({" L", "Ieines zu viel"}), Trace(Value("L", "ANZAHL")),
       Trace(Value("L", "TEXT(32767)")), Trace(Value("L", "SUCHE(eines*)"))},
      {ShowTraceAndEnd()},
  }));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << "no message for the item beyond the bound";
  EXPECT_EQ(ShownTrace(run), "32767;Name 32767;;");
}

TEST(ListCommandScripts, SortedAndDuplicateFreeFillingsLineByLine) {
  EXPECT_EQ(
      TraceOf(Joined({
          Loop(10000, {List({" Gleich", "Igleich", "P", "X5", "Y5", "W40", "H20"}),
                       Calculate("n", "10001-[i]"),
                       List({" Sortiert", "IZahl [n]", "T", "4 ", "X5", "Y30", "W40", "H20"})}),
          {Trace(Value("Gleich", "ANZAHL") + "|" + Value("Gleich", "LISTE")),
           Trace(Value("Sortiert", "ANZAHL") + "|" + Value("Sortiert", "TEXT(1)") + "|" +
                 Value("Sortiert", "TEXT(10000)"))},
      })),
      "1|gleich;10000|Zahl 1|Zahl 10000;");
}

TEST(ListCommandScripts, ItemsOf64KilobytesAreKeptWhole) {
  const std::string longItem(65536, 'x');
  EXPECT_EQ(TraceOf({
                Assign("lang", longItem),
                List({" L", "I" + longItem, "X5", "Y5", "W40", "H20"}),
                List({" L", "Ikurz", "S"}),
                Trace(Value("L", "ANZAHL") + "|" + Value("L", "TEXT(1)")),
                If(Value("L", "TEXT(2)") + "=[lang]"),
                Trace("ganz"),
                EndIf(),
            }),
            "2|kurz;ganz;");
}

TEST(ListCommandScripts, WritesSelectEntriesAndSetTheComboText) {
  EXPECT_EQ(TraceOf({
                List({" L", "IApfel¶Birne¶Banane"}),
                List({" K", "C", "Irot¶grün¶blau"}),
                Assign("Anzeige.ELEMENT(L).TEXT", "ba"),
                Trace(Value("L") + "|" + Value("L", "MARKIERTE")),
                Assign("Anzeige.ELEMENT(L).TEXT", ""),
                Trace(Value("L") + "|" + Value("L", "MARKIERTE")),
                Assign("Anzeige.ELEMENT(L).MARKIERT(2)", "1"),
                Trace(Value("L", "MARKIERTE")),
                Assign("Anzeige.ELEMENT(K).TEXT", "blau"),
                Trace(Value("K") + "|" + Value("K", "TEXT")),
                Assign("Anzeige.ELEMENT(K).MARKIERT(2)", "egal"),
                Trace(Value("K", "TEXT") + "|" + Value("K", "MARKIERTE")),
            }),
            "3|3;1|1;1;2;3|blau;grün|2;");
}

}  // namespace
}  // namespace qz::test
