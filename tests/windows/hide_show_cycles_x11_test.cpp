// A program that hides its window into the tray and shows it again, on an X
// server with a window manager: a real script hides its window ("1"), shows it
// ("C") and at once reads its place and outer size and sets them again, cycle
// after cycle, as a program does that keeps its place in an INI file. Every read
// gives the rectangle the script set, so the window neither creeps nor grows
// by its frame, with a title bar, a sizing frame or none, also under a window
// manager that does not say a frame in advance and in a tight loop of many
// cycles; on the screen it stands where the script put it. A window placed off
// the screen never grows either. Each case is saved
// beside the test binary (hide_show_<case>.png).
#include <gtest/gtest.h>

#include <QRect>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::hide_show_x11 {
namespace {

constexpr double kLeftMm = 20;
constexpr double kTopMm = 20;
constexpr double kWidthMm = 120;
constexpr double kHeightMm = 80;
// Positions and sizes go through whole pixels of the screen.
constexpr double kPixelMm = 0.3;

struct CycleCase {
  const char* name;
  std::string frame;  // the frame options every window command of the script carries
  int cycles = 12;
  bool unasked = false;  // the window manager does not say a frame in advance
  std::string place = "X20\tY20";
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

// A window command with the case's frame options after the given ones.
std::string WindowLine(const CycleCase& c, const std::string& options) {
  std::string line = Line("39", {}) + "\t" + options;
  if (!c.frame.empty()) line += "\t" + c.frame;
  return line;
}

std::vector<std::string> CycleScript(const CycleCase& c) {
  const std::string rect =
      "[Anzeige.X];[Anzeige.Y];[Anzeige.AUSSENBREITE];[Anzeige.AUSSENH\xC3\x96HE]";
  return {
      "^Tray",
      "V81",
      WindowLine(c, " Tray\t" + c.place + "\tW120\tH80"),
      Line("33", {"Zi", "S1", "E" + std::to_string(c.cycles)}),
      WindowLine(c, "1"),
      WindowLine(c, "C"),
      Assign("x", "[Anzeige.X]"),
      Assign("y", "[Anzeige.Y]"),
      Assign("w", "[Anzeige.AUSSENBREITE]"),
      Assign("h", "[Anzeige.AUSSENH\xC3\x96HE]"),
      Trace("[x];[y];[w];[h]"),
      WindowLine(c, "X[x]\tY[y]\tW[w]\tH[h]"),
      Line("34"),
      WindowLine(c, " Gehalten"),
      Line("31", {"E"}),
      Label("Anzeige_Schlie\xC3\x9F"
            "en"),
      Trace(rect),
      ShowTraceAndEnd(),
  };
}

class HideShowCyclesX11 : public ::testing::TestWithParam<CycleCase> {};

TEST_P(HideShowCyclesX11, EachReadGivesTheRectangleTheScriptSet) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  const CycleCase& c = GetParam();
  const FrameRequestWithdrawn withdrawn(c.unasked);
  ASSERT_EQ(withdrawn.Withdrawn(), c.unasked);
  ScriptWindowRun run;
  const QString window = run.Start(CycleScript(c), "Gehalten");
  ASSERT_FALSE(window.isEmpty());
  // The window manager has framed the window again after the last show.
  PumpFor(std::chrono::milliseconds(500));
  const QRect outer = OuterRect(window);
  EXPECT_NEAR(outer.x(), MmToScreenPx(kLeftMm), 1);
  EXPECT_NEAR(outer.y(), MmToScreenPx(kTopMm), 1);
  EXPECT_NEAR(outer.width(), MmToScreenPx(kWidthMm), 1);
  EXPECT_NEAR(outer.height(), MmToScreenPx(kHeightMm), 1);
  EXPECT_FALSE(SaveWindowShot(window, QString("hide_show_%1.png").arg(c.name), true).isEmpty());

  ASSERT_TRUE(CloseByKeyboard(window));
  const std::string trace = ShownTrace(run.Finished());
  // One rectangle a cycle, read at once after the show, and the one read once
  // the window manager framed the window again.
  const std::vector<double> numbers = TracedNumbers(trace);
  ASSERT_EQ(numbers.size(), 4u * (c.cycles + 1)) << trace;
  const std::vector<double> set = {kLeftMm, kTopMm, kWidthMm, kHeightMm};
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_NEAR(numbers[i], set[i % 4], kPixelMm) << "value " << i << " of " << trace;
  }
}

// A window placed off the screen: the window manager may bring it back onto
// the screen at any show, and the script then reads the place it gave it; the
// window never grows, and once placed it holds its place.
TEST(HideShowCyclesOffScreenX11, TheWindowNeverGrowsAndHoldsThePlaceItWasGiven) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  const CycleCase c{"off_screen", "", 12, false, "X400\tY300"};
  ScriptWindowRun run;
  const QString window = run.Start(CycleScript(c), "Gehalten");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QRect outer = OuterRect(window);
  EXPECT_NEAR(outer.width(), MmToScreenPx(kWidthMm), 1);
  EXPECT_NEAR(outer.height(), MmToScreenPx(kHeightMm), 1);
  ASSERT_TRUE(CloseByKeyboard(window));
  const std::string trace = ShownTrace(run.Finished());
  const std::vector<double> numbers = TracedNumbers(trace);
  ASSERT_EQ(numbers.size(), 4u * (c.cycles + 1)) << trace;
  for (size_t i = 0; i < numbers.size(); i += 4) {
    EXPECT_NEAR(numbers[i + 2], kWidthMm, kPixelMm) << "cycle " << i / 4 << " of " << trace;
    EXPECT_NEAR(numbers[i + 3], kHeightMm, kPixelMm) << "cycle " << i / 4 << " of " << trace;
  }
  // The last cycle's place is where the window stands.
  const size_t last = numbers.size() - 8;
  EXPECT_NEAR(numbers[last], numbers[last + 4], kPixelMm) << trace;
  EXPECT_NEAR(numbers[last + 1], numbers[last + 5], kPixelMm) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HideShowCyclesX11,
    ::testing::Values(CycleCase{"title_bar", ""}, CycleCase{"sizing_frame", "S"},
                      CycleCase{"no_title_bar", "F1"}, CycleCase{"unasked", "", 12, true},
                      CycleCase{"tight_loop", "S", 60}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::test::hide_show_x11
