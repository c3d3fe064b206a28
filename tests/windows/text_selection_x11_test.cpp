// A text field of a small editor, as a person uses it on an X server with a
// window manager: the quazor binary runs the script, xdotool clicks its buttons
// and types. A search selects the word it found on the third line from the
// position TEXTPOSITION gives, and what is typed replaces that word; a text
// assigned to the field (an opened file) shows from its first line with the
// caret there. Screenshots of the selected word (text_selection.png) and of
// the opened text (text_opened.png) are saved beside the test binary.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

// The editor: a text field of several lines, "Suchen" and "Laden" buttons, and
// "Fertig", which shows the trace and the field's text and ends the program.
std::vector<std::string> EditorScript(const std::vector<std::string>& labels) {
  std::vector<std::string> lines = {
      "^Editor",
      "V81",
      Line("39", {" Kleiner Editor", "X40", "Y30", "W120", "H70"}),
      Line("38", {" Erste Zeile\xC2\xB6Zweite Zeile\xC2\xB6Hier suche ich.", "IText", "T", "M",
                  "X2", "Y2", "W110", "H40"}),
      Line("38", {"ISuchen", " Suchen", "X2", "Y45", "W30", "H9"}),
      Line("38", {"ILaden", " Laden", "X36", "Y45", "W30", "H9"}),
      Line("38", {"IFertig", " Fertig", "X70", "Y45", "W30", "H9"}),
      Line("31", {"E"}),
      Label("Anzeige_Element_Fertig_Klick"),
      Trace("[Anzeige.ELEMENT(Text).TEXT]"),
      ShowTraceAndEnd(),
  };
  lines.insert(lines.end(), labels.begin(), labels.end());
  return lines;
}

constexpr double kFertigX = 85;
constexpr double kButtonY = 49.5;

TEST(TextSelectionX11, ASearchSelectsTheWordItFoundOnTheThirdLine) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window =
      run.Start(EditorScript({
                    Label("Anzeige_Element_Suchen_Klick"),
                    Calculate("p", "[TEXTPOSITION suche;[Anzeige.ELEMENT(Text).TEXT]]-1"),
                    Assign("Anzeige.ELEMENT(Text).MARKIERUNGSTART", "[p]"),
                    Assign("Anzeige.ELEMENT(Text).MARKIERUNGL\xC3\x84NGE", "5"),
                    Assign("Anzeige.ELEMENT(Text).AKTIVIEREN", "1"),
                    Trace("[Anzeige.ELEMENT(Text).MARKIERUNG]"),
                    Return(),
                }),
                "Kleiner Editor");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAtMm(window, 17, kButtonY));
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_FALSE(SaveWindowShot(window, "text_selection.png").isEmpty());
  // Typing replaces the selected word, wherever the field shows it selected.
  ASSERT_TRUE(Xdotool({"type", "--delay", "40", "FUND"}));
  PumpFor(std::chrono::milliseconds(200));
  ASSERT_TRUE(ClickAtMm(window, kFertigX, kButtonY));
  EXPECT_EQ(ShownTrace(run.Finished()), "suche;Erste Zeile\r\nZweite Zeile\r\nHier FUND ich.;");
}

TEST(TextSelectionX11, AnOpenedTextShowsFromItsFirstLineWithTheCaretThere) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  std::vector<std::string> open = {
      Label("Anzeige_Element_Laden_Klick"),
      Assign("z", "Zeile\xC2\xB6"),
  };
  // 128 lines below the first.
  for (int doubled = 0; doubled < 7; ++doubled) open.push_back(Assign("z", "[z][z]"));
  open.push_back(Assign("Anzeige.ELEMENT(Text).TEXT", "Anfang\xC2\xB6[z]Ende"));
  open.push_back(Assign("Anzeige.ELEMENT(Text).AKTIVIEREN", "1"));
  open.push_back(Trace("[Anzeige.ELEMENT(Text).MARKIERUNGSTART]"));
  open.push_back(Return());
  const QString window = run.Start(EditorScript(open), "Kleiner Editor");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  ASSERT_TRUE(ClickAtMm(window, 51, kButtonY));
  PumpFor(std::chrono::milliseconds(400));
  EXPECT_FALSE(SaveWindowShot(window, "text_opened.png").isEmpty());
  ASSERT_TRUE(Xdotool({"type", "--delay", "40", "x"}));
  PumpFor(std::chrono::milliseconds(200));
  ASSERT_TRUE(ClickAtMm(window, kFertigX, kButtonY));
  const std::string trace = ShownTrace(run.Finished());
  EXPECT_EQ(trace.substr(0, trace.find("\r\n")), "0;xAnfang") << "typed at the start";
}

}  // namespace
}  // namespace qz::test
