// Lists clicked by a person, end to end on an X server with a window manager:
// the quazor binary runs a script with a list box marked M, a list box without
// the mark and a combo box; xdotool clicks entries and picks a colour, and the
// script's OK label reads back what is selected. The new user's example of
// names, colours and a button is photographed with entries chosen
// (name_list.png beside the test binary), and its button shows the names. A
// list scrolled to its end and refilled shows from its first entry again
// (list_scrolled.png, list_refilled.png).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QProcess>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "windows/forms/controls/control_widgets.h"

namespace qz::test {
namespace {

constexpr double kListLeft = 5;
constexpr double kListTop = 5;
constexpr double kSecondListLeft = 50;

std::vector<std::string> ClickScript() {
  return {
      "^Listen",
      "V81",
      Line("39", {" Listen klicken", "X40", "Y30", "W110", "H90"}),
      Line("52", {" Namen", "IAnna¶Bernd¶Clara¶Dora¶Emil", "M", "X5", "Y5", "W40", "H40"}),
      Line("52", {" Einzeln", "Ieins¶zwei¶drei", "X50", "Y5", "W40", "H30"}),
      Line("52", {" Farbe", "C", "Irot¶grün¶blau", "X5", "Y55", "W40"}),
      Line("38", {"IOK", " OK", "X60", "Y60", "W28", "H9"}),
      Line("31", {"E"}),
      Label("Anzeige_Element_OK_Klick"),
      Trace("[Anzeige.Element(Namen).MARKIERTE]|[Anzeige.Element(Einzeln).MARKIERTE]|"
            "[Anzeige.Element(Einzeln)]|[Anzeige.Element(Farbe).TEXT]|[Anzeige.Element(Farbe)]"),
      ShowTraceAndEnd(),
  };
}

// Where the rows of a list box lie: its widget made as the program makes it,
// in the same fonts.
struct RowMetrics {
  int frame = 0;
  int height = 0;
};

RowMetrics ListRows() {
  std::unique_ptr<QWidget> made(forms::MakeControlWidget(forms::ControlKind::kList, nullptr));
  auto* list = qobject_cast<QListWidget*>(made.get());
  list->addItem(QStringLiteral("Anna"));
  return {list->frameWidth(), list->sizeHintForRow(0)};
}

// Clicks row (0-based) of the list box whose top left corner lies at left/top mm.
bool ClickRow(const QString& window, double left, double top, int row) {
  const RowMetrics rows = ListRows();
  const int x = MmToScreenPx(left) + rows.frame + 10;
  const int y = MmToScreenPx(top) + rows.frame + rows.height * row + rows.height / 2;
  return Xdotool(
      {"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
}

TEST(ListEventsX11, ClickedEntriesAreReadBackByTheScript) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(ClickScript(), "Listen klicken");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  // With M every click adds its entry; without it only the last one stays.
  ASSERT_TRUE(ClickRow(window, kListLeft, kListTop, 1));
  ASSERT_TRUE(ClickRow(window, kListLeft, kListTop, 3));
  ASSERT_TRUE(ClickRow(window, kSecondListLeft, kListTop, 0));
  ASSERT_TRUE(ClickRow(window, kSecondListLeft, kListTop, 2));
  // The combo box opens; typing the colour's first letter and Enter picks it.
  ASSERT_TRUE(ClickAtMm(window, 20, 57));
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(Xdotool({"type", "--delay", "60", "b"}));
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "list_events.png").isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 74, 64.5));
  EXPECT_EQ(ShownTrace(run.Finished()), "2;4|3|3|blau|3;");
}

// "<word> 01" to "<word> <count>", one to a line.
std::string NumberedLines(const std::string& word, int count) {
  std::string lines;
  for (int number = 1; number <= count; ++number) {
    if (number > 1) lines += "\xC2\xB6";
    lines += word + (number < 10 ? " 0" : " ") + std::to_string(number);
  }
  return lines;
}

// An address book whose search field refills its list: a person scrolls the
// list to its end, types into the search field, and clicks the first row the
// list shows, which is the first match.
TEST(ListEventsX11, ARefilledListShowsFromItsFirstEntry) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(
      {
          "^Adressen",
          "V81",
          Line("39", {" Adressbuch", "X40", "Y30", "W110", "H60"}),
          Line("52", {" Namen", "I" + NumberedLines("Name", 40), "X5", "Y5", "W60", "H40"}),
          Line("38", {"ISuche", "T", "X70", "Y5", "W35", "H8"}),
          Line("31", {"E"}),
          Label("Anzeige_Element_Suche_Ver\xC3\xA4ndert"),
          Line("52", {" Namen", "L", "I" + NumberedLines("Treffer", 40)}),
          Return(),
          Label("Anzeige_Element_Namen_Klick"),
          Trace("[Anzeige.Element(Namen).TEXT]"),
          ShowTraceAndEnd(),
      },
      "Adressbuch");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(Xdotool({"mousemove", "--window", window, QString::number(MmToScreenPx(30)),
                       QString::number(MmToScreenPx(25)), "click", "--repeat", "40", "--delay",
                       "20", "5"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "list_scrolled.png").isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 87, 9));
  ASSERT_TRUE(Xdotool({"type", "--delay", "60", "a"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "list_refilled.png").isEmpty());
  ASSERT_TRUE(ClickRow(window, kListLeft, kListTop, 0));
  EXPECT_EQ(ShownTrace(run.Finished()), "Treffer 01;");
}

// A picture viewer selects its entries from the script: the list has no M, so
// each selection leaves one highlighted row, also when the viewer steps on
// with the Down key (single_selection.png beside the test binary).
TEST(ListEventsX11, AScriptSelectingEntriesOneByOneLeavesOneHighlighted) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(
      {
          "^Listen",
          "V81",
          Line("39", {" Bilder", "X40", "Y30", "W80", "H60"}),
          Line("52", {" P", "Ieins¶zwei¶drei¶vier¶fünf", "X5", "Y5", "W40", "H40"}),
          Line("52", {" P", "A1"}),
          Line("52", {" P", "A2"}),
          Line("52", {" P", "N", "A3"}),
          Calculate("p", "3"),
          Trace("[Anzeige.Element(P).MARKIERTE]"),
          Line("31", {"E"}),
          Label("Anzeige_Taste_Unten_40"),
          Calculate("p", "[p]+1"),
          Line("52", {" P", "A[p]"}),
          Return(),
          Label("Anzeige_Taste_Unten_13"),
          Trace("[Anzeige.Element(P).MARKIERTE]"),
          ShowTraceAndEnd(),
      },
      "Bilder");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "single_selection.png").isEmpty());
  ASSERT_TRUE(Xdotool({"key", "--delay", "100", "Down", "Down"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "single_selection_stepped.png").isEmpty());
  ASSERT_TRUE(Xdotool({"key", "Return"}));
  EXPECT_EQ(ShownTrace(run.Finished()), "3;5;");
}

TEST(ListEventsX11, TheNameListExampleShowsTheChosenNames) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const std::string example = std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/name_list.QZ4";
  std::unique_ptr<QProcess> program = run.Harness().StartOnDisplay({example});
  const QString window = ShownWindow(QStringLiteral("Namen auswählen"));
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  PumpFor(std::chrono::milliseconds(300));
  // The names stand sorted by their last name, the first names at the tab stop:
  // Albers, Becker, Krause, ...
  ASSERT_TRUE(ClickRow(window, 5, 10, 0));
  ASSERT_TRUE(ClickRow(window, 5, 10, 2));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "name_list.png", true).isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 100, 67));
  ASSERT_TRUE(PumpUntil([&] { return !run.Harness().ReadFile("dialogs.log").empty(); }));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun ended = run.Harness().Finish(*program);
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  ASSERT_EQ(ended.dialogs.size(), 1u);
  EXPECT_EQ(ended.dialogs[0].title, "Auswahl");
  EXPECT_EQ(ended.dialogs[0].text,
            "Sie haben gewählt:\r\nAlbers\tEmil\r\nKrause\tFrieda\r\n\r\nLieblingsfarbe: Blau");
}

}  // namespace
}  // namespace qz::test
