// The selection rectangle and a designer frame on a real script's window, used
// as a person uses them: xdotool drags a selection over the bare window, presses
// the right button on the frame's right edge and drags that edge with the left
// button, and the script's labels report what they read: the selection's start
// and extent, the button and the designer action, and the frame's new width.
// The example script is then used the same way: a rectangle drawn becomes a
// frame, and moving it shows its place in the title. Screenshots of the
// rectangle in progress and of the moved frame are saved beside the test binary.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/example_script.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

// The frame R lies at 60 / 20 mm, 30 x 20 mm: its right edge is at 90 mm.
std::vector<std::string> SelectionScript() {
  return {
      "^Auswahl",
      "V81",
      Line("39", {" Auswahl", "X40", "Y30", "W120", "H90", "B$16777215"}),
      Assign("Anzeige.ENABLESELECTION", "1"),
      Assign("Anzeige.DESIGNEROBJEKT(R).X", "60"),
      Assign("Anzeige.DESIGNEROBJEKT(R).Y", "20"),
      Assign("Anzeige.DESIGNEROBJEKT(R).BREITE", "30"),
      Assign("Anzeige.DESIGNEROBJEKT(R).HÖHE", "20"),
      Assign("Anzeige.DESIGNEROBJEKT(R).DESIGNFUNKTION", "15"),
      Line("31", {"E"}),
      Label("Anzeige_Auswahl_Start"),
      If("[Anzeige.DESIGNAKTION]>0"),
      Assign("Anzeige.AUSWAHL_STOPP", "1"),
      EndIf(),
      Trace("S [Anzeige.AUSWAHL_X] [Anzeige.AUSWAHL_Y] [Anzeige.AUSWAHL_STOPP]"),
      Return(),
      Label("Anzeige_Auswahl_Ende"),
      Trace("E [Anzeige.AUSWAHL_BREITE] [Anzeige.AUSWAHL_HÖHE]"),
      Return(),
      Label("Anzeige_Zeigerknopf_rot"),
      Trace("Z [Anzeige.MAUSKNOPF] [Anzeige.DESIGNAKTION]"),
      Return(),
      Label("Anzeige_DesignerAktionEnde"),
      Trace("D [Anzeige.DESIGNEROBJEKT(R).BREITE]"),
      ShowTraceAndEnd(),
  };
}

std::vector<std::string> Pieces(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos;
       start = at + separator.size()) {
    pieces.push_back(text.substr(start, at - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

QString Px(double mm) { return QString::number(MmToScreenPx(mm)); }

bool MoveTo(const QString& window, double xMm, double yMm) {
  const bool moved = Xdotool({"mousemove", "--window", window, Px(xMm), Px(yMm)});
  PumpFor(std::chrono::milliseconds(150));
  return moved;
}

bool Button(const char* action, int button) {
  const bool done = Xdotool({action, QString::number(button)});
  PumpFor(std::chrono::milliseconds(200));
  return done;
}

// The trace's entries, each split at its blanks.
std::vector<std::vector<std::string>> Entries(const std::string& trace) {
  std::vector<std::vector<std::string>> entries;
  for (const std::string& entry : Pieces(trace, ";")) {
    if (!entry.empty()) entries.push_back(Pieces(entry, " "));
  }
  return entries;
}

// Millimetres read back from the screen's whole pixels lie within a pixel.
constexpr double kPixelMm = 0.3;

TEST(SelectionX11, TheScriptReadsTheSelectionTheActionAndTheDraggedFrame) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(SelectionScript(), "Auswahl");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));

  ASSERT_TRUE(MoveTo(window, 10, 10));
  ASSERT_TRUE(Button("mousedown", 1));
  ASSERT_TRUE(MoveTo(window, 20, 15));
  ASSERT_TRUE(MoveTo(window, 30, 25));
  EXPECT_FALSE(SaveWindowShot(window, "selection_in_progress.png").isEmpty());
  ASSERT_TRUE(Button("mouseup", 1));

  ASSERT_TRUE(MoveTo(window, 90, 30));  // the frame's right edge
  ASSERT_TRUE(Button("mousedown", 3));
  ASSERT_TRUE(Button("mouseup", 3));
  ASSERT_TRUE(Button("mousedown", 1));
  ASSERT_TRUE(MoveTo(window, 100, 30));
  ASSERT_TRUE(MoveTo(window, 105, 31));
  ASSERT_TRUE(Button("mouseup", 1));

  const ScriptRun finished = run.Finished();
  const std::vector<std::vector<std::string>> entries = Entries(ShownTrace(finished));
  ASSERT_EQ(entries.size(), 5u) << ShownTrace(finished) << finished.err;
  const struct {
    std::string kind;
    std::vector<double> values;
  } expected[] = {
      {"S", {10, 10, 0}},  // the selection starts
      {"E", {20, 15}},     // and ends with its extent
      {"Z", {2, 2}},       // the right button over the right edge
      {"S", {90, 30, 1}},  // the left press there cancels the selection
      {"D", {45}},         // and drags the edge: the frame's new width
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    ASSERT_EQ(entries[i].size(), expected[i].values.size() + 1) << i;
    EXPECT_EQ(entries[i][0], expected[i].kind) << i;
    for (size_t v = 0; v < expected[i].values.size(); ++v) {
      EXPECT_NEAR(StrToNumber(entries[i][v + 1]), expected[i].values[v], kPixelMm)
          << i << ": " << entries[i][v + 1];
    }
  }
}

QString Title(const QString& window) { return XdotoolOutput({"getwindowname", window}); }

TEST(SelectionX11, TheExamplesRectangleBecomesAFrameThatMoves) {
  ASSERT_TRUE(kQtOnX11);
  const std::vector<std::string> lines = ExampleScriptLines("designer_frames.QZ4");
  ASSERT_GT(lines.size(), 10u);
  ScriptWindowRun run;
  const QString window = run.Start(lines, "Rahmen zeichnen");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));

  ASSERT_TRUE(MoveTo(window, 70, 60));
  ASSERT_TRUE(Button("mousedown", 1));
  ASSERT_TRUE(MoveTo(window, 40, 40));
  ASSERT_TRUE(MoveTo(window, 20, 20));  // drawn up and to the left
  const QString progress = SaveWindowShot(window, "designer_example_selection.png");
  ASSERT_FALSE(progress.isEmpty());
  ASSERT_TRUE(Button("mouseup", 1));
  const QString made = Title(window);
  EXPECT_TRUE(made.startsWith("Rahmen 1: X 20")) << made.toStdString();

  // Taken in the middle and moved by 15 / 10 mm.
  ASSERT_TRUE(MoveTo(window, 45, 40));
  ASSERT_TRUE(Button("mousedown", 1));
  ASSERT_TRUE(MoveTo(window, 55, 45));
  ASSERT_TRUE(MoveTo(window, 60, 50));
  ASSERT_TRUE(Button("mouseup", 1));
  const QStringList words = Title(window).split(' ');
  ASSERT_EQ(words.size(), 10) << Title(window).toStdString();
  EXPECT_NEAR(StrToNumber(words[3].toStdString()), 35, kPixelMm);
  EXPECT_NEAR(StrToNumber(words[5].toStdString()), 30, kPixelMm);
  EXPECT_NEAR(StrToNumber(words[7].toStdString()), 50, kPixelMm);
  EXPECT_NEAR(StrToNumber(words[9].toStdString()), 40, kPixelMm);
  EXPECT_FALSE(SaveWindowShot(window, "designer_example_frame.png", true).isEmpty());

  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  EXPECT_EQ(run.Finished().exitCode, 0);
}

}  // namespace
}  // namespace qz::test
