// A window laid out against its frame before the window manager showed it: a
// real script opens a window of 100 x 80 mm, frame included, and puts a button
// 4 mm from its right and bottom edges ("X-34", "Y-14", 30 x 10 mm) right after
// the window command. Under openbox the frame is known before the first show,
// so the button lies 4 mm from the edges of the framed window's client area;
// xdotool clicks it there, and its label reports the inner size and the
// button's place. Under a window manager that does not answer the request, the
// frame of a window framed before counts. The framed windows are saved beside
// the test binary (frame_first_show.png, frame_last_seen.png).
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

// The window "Am Rand" with the button, after the lines given first.
std::vector<std::string> EdgeScript(std::vector<std::string> before) {
  std::vector<std::string> lines = {"^Rand", "V81"};
  lines.insert(lines.end(), before.begin(), before.end());
  for (std::string line : {
           Line("39", {" Am Rand", "GRand", "X40", "Y30", "W100", "H80"}),
           Line("38", {"IUnten", " Unten", "X-34", "Y-14", "W30", "H10"}),
           Line("31", {"E"}),
           Label("Anzeige_Element_Unten_Klick"),
           Trace("[Anzeige.INNENBREITE]"),
           Trace("[Anzeige.INNENHÖHE]"),
           Trace("[Anzeige.Element(Unten).X]"),
           Trace("[Anzeige.Element(Unten).Y]"),
           ShowTraceAndEnd(),
       }) {
    lines.push_back(std::move(line));
  }
  return lines;
}

double Mm(int px) { return px / static_cast<double>(MmToScreenPx(25.4)) * 25.4; }

// The window's outer rectangle, frame included, is the one given in millimetres.
void ExpectOuterRect(const QString& window, double left, double top, double width, double height) {
  const QRect outer = OuterRect(window);
  EXPECT_NEAR(outer.x(), MmToScreenPx(left), 1);
  EXPECT_NEAR(outer.y(), MmToScreenPx(top), 1);
  EXPECT_NEAR(outer.width(), MmToScreenPx(width), 1);
  EXPECT_NEAR(outer.height(), MmToScreenPx(height), 1);
}

// Runs the script, photographs the framed window "Am Rand" and clicks the
// button where it belongs: 19 mm from the right and 9 mm from the bottom edge
// of the client area, its middle. A window "Vorher" the script opened before
// lies framed as its window command said.
void ExpectTheButtonAtTheFramedEdges(const std::vector<std::string>& script, const QString& shot) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  ScriptWindowRun run;
  const QString window = run.Start(script, "Am Rand");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !OuterRect(window).isEmpty(); }));
  PumpFor(std::chrono::milliseconds(500));

  ExpectOuterRect(window, 40, 30, 100, 80);
  const QString before = XdotoolOutput({"search", "--name", "^Vorher$"});
  if (!before.isEmpty()) ExpectOuterRect(before, 150, 30, 60, 40);
  const QRect outer = OuterRect(window);
  const std::optional<X11WindowInfo> client = QueryX11Window(window.toULongLong());
  ASSERT_TRUE(client.has_value());
  EXPECT_LT(client->height, outer.height());
  EXPECT_FALSE(SaveWindowShot(window, shot, true).isEmpty());

  const double width = Mm(client->width);
  const double height = Mm(client->height);
  ASSERT_TRUE(ClickAtMm(window, width - 19, height - 9));
  const std::string trace = ShownTrace(run.Finished());
  const QStringList values = QString::fromStdString(trace).split(';');
  ASSERT_GE(values.size(), 4) << trace;
  // The test environment's locale names no language, so the script writes
  // its numbers with a decimal comma.
  const QLocale german(QLocale::German, QLocale::Germany);
  EXPECT_NEAR(german.toDouble(values[0]), width, 0.3) << trace;
  EXPECT_NEAR(german.toDouble(values[1]), height, 0.3) << trace;
  EXPECT_NEAR(german.toDouble(values[2]), width - 34, 0.3) << trace;
  EXPECT_NEAR(german.toDouble(values[3]), height - 14, 0.3) << trace;
}

TEST(FrameFirstShowX11, TheWindowManagerSaysTheFrameBeforeTheFirstShow) {
  ASSERT_TRUE(kQtOnX11);
  ExpectTheButtonAtTheFramedEdges(EdgeScript({}), "frame_first_show.png");
}

// A window manager that does not answer the request: the frame of the window
// shown before is the one the next window gets.
TEST(FrameFirstShowX11, WithoutTheAnswerTheLastFrameSeenCounts) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  const std::string request = "_NET_REQUEST_FRAME_EXTENTS";
  ASSERT_TRUE(X11WithdrawHint(request));
  ExpectTheButtonAtTheFramedEdges(
      EdgeScript(
          {Line("39", {" Vorher", "GVorher", "X150", "Y30", "W60", "H40"}), Line("31", {"P1"})}),
      "frame_last_seen.png");
  EXPECT_TRUE(X11AnnounceHint(request));
}

}  // namespace
}  // namespace qz::test
