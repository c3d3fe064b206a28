// Scripts that draw and read what they drew back through the window's colour
// at a point: figures, XOR, the target error, and the drawing example as a new
// user runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/text/number.h"
#include "support/file_bytes.h"
#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

std::string Colours(std::initializer_list<int32_t> colours) {
  std::string text;
  for (const int32_t colour : colours) text += FormatNumber(colour) + ";";
  return text;
}

TEST(DrawingScripts, DrawnPixelsReadBackAsTheWindowsColours) {
  constexpr int32_t kBack = 0xDCF8FF;
  ScriptHarness harness;
  const ScriptRun run = harness.RunLines({
      Line("39", {" Zeichnen", "W120", "H90", "B$&HDCF8FF"}),
      Line("15", {"X10", "Y10", "W20", "H20", "C$255", "F", "R"}),
      Line("15", {"X40", "Y10", "W20", "H20", "C$&HFF0000", "E"}),
      Line("15", {"X40", "Y40", "W20", "H20", "C$65280", "F", "7", "R"}),
      Line("15", {"X70", "Y40", "W20", "H20", "C$65280", "F", "7", "R", "R"}),
      Trace("[Anzeige.FARBE 20;20]"),
      Trace("[Anzeige.FARBE 50;20]"),
      Trace("[Anzeige.FARBE 50;10]"),
      Trace("[Anzeige.FARBE 50;50]"),
      Trace("[Anzeige.FARBE 80;50]"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ShownTrace(run), Colours({0x0000FF, kBack, 0xFF0000, kBack ^ 0x00FF00, kBack}));
}

TEST(DrawingScripts, AWindowThatIsNotThereIsReportedUnderItsName) {
  ScriptHarness harness;
  harness.SetAnswers({"Ignorieren"});
  const ScriptRun run = harness.RunLines({
      Line("39", {" Zeichnen", "W60", "H40"}),
      Line("15", {"QFehlt", "X0", "Y0", "W10", "H10", "C$255", "F", "R"}),
      Trace("[Anzeige.FARBE 5;5]"),
      ShowTraceAndEnd(),
  });
  ASSERT_EQ(run.dialogs.size(), 2u) << run.err;
  EXPECT_EQ(run.dialogs[0].title, "Zeichne");
  EXPECT_EQ(run.dialogs[0].text.rfind("Zielfenster 'Fehlt' nicht gefunden!", 0), 0u);
  EXPECT_NE(ShownTrace(run), Colours({0x0000FF}));
}

// The example waits until its window is closed. The test puts a timer in front
// of it whose label reads a few colours of the picture and closes the window.
TEST(DrawingScripts, TheDrawingExampleShowsSunMeadowAndRoof) {
  ScriptHarness harness;
  std::string script = ReadFileBytes(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/drawing.QZ4");
  const size_t header = script.find("V81\r\n");
  ASSERT_NE(header, std::string::npos);
  script.insert(header + 5, Assign("TIMER(Zu).EREIGNIS", "Zu") + "\r\n" +
                                Assign("TIMER(Zu).START", "300") + "\r\n");
  script += Label("Zu") + "\r\n" + Trace("[Anzeige.FARBE 134;20]") + "\r\n" +
            Trace("[Anzeige.FARBE 10;100]") + "\r\n" + Trace("[Anzeige.FARBE 60;40]") + "\r\n" +
            Line("3", {" [t]"}) + "\r\n" + Line("39", {"U"}) + "\r\n" + Return() + "\r\n";
  const std::string path = harness.Folder() + "zeichnen.QZ4";
  std::ofstream(path, std::ios::binary) << script;
  const ScriptRun run = harness.Run({path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u) << run.err;
  EXPECT_EQ(run.dialogs[0].text, Colours({0x00D7FF, 0x3CB43C, 0x2020B0}));
}

}  // namespace
}  // namespace qz::test
