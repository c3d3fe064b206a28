// A script window given a size while hidden keeps that size when a later
// window command without one shows it, also after the event loop ran in
// between (the window manager may send the hidden window a configure notice
// then). A real script opens the window "Versteckt" at 175 x 100 mm, frame
// included, centred or at X20 Y30, visible or hidden ("1"), with or without a
// wait, and shows it with a bare window command that only renames it to
// "Gezeigt". A visible window followed at once by bare window commands (before
// the window manager framed it) must stay where the first command put it, also
// under a window manager that does not say the frame in advance. The
// framed window must lie where a window shown at once lies; each case is saved
// beside the test binary (hidden_window_<case>.png).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

constexpr double kWidthMm = 175;
constexpr double kHeightMm = 100;
constexpr double kLeftMm = 20;
constexpr double kTopMm = 30;

struct ShowCase {
  const char* name;
  bool hidden;           // the first window command hides the window ("1")
  bool wait;             // the event loop runs between the two commands
  bool placed;           // X and Y given; else the window is centred
  int bare = 1;          // bare window commands in a row; the last one renames the window
  bool unasked = false;  // the window manager does not say a frame in advance
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> ShowScript(const ShowCase& c) {
  std::string first = Line("39", {" Versteckt", "Ghaupt"});
  if (c.placed) first += "\tX20\tY30";
  first += "\tW175\tH100";
  if (c.hidden) first += "\t1";
  std::vector<std::string> lines = {"^T", "V81", first};
  if (c.wait) lines.push_back(Line("31", {"P1"}));
  for (int i = 1; i < c.bare; ++i) lines.push_back(Line("39", {" Versteckt", "Ghaupt"}));
  lines.push_back(Line("39", {" Gezeigt", "Ghaupt"}));
  lines.push_back(Line("31", {"P2"}));
  lines.push_back(End());
  return lines;
}

// Where the window's outer top-left corner belongs on this screen.
QPoint ExpectedCorner(const ShowCase& c) {
  if (c.placed) return {MmToScreenPx(kLeftMm), MmToScreenPx(kTopMm)};
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  return {(screen.width() - MmToScreenPx(kWidthMm)) / 2,
          (screen.height() - MmToScreenPx(kHeightMm)) / 2};
}

class HiddenWindowX11 : public ::testing::TestWithParam<ShowCase> {};

TEST_P(HiddenWindowX11, ShowsAtTheSizeAndPlaceTheScriptGave) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  const ShowCase& c = GetParam();
  const FrameRequestWithdrawn withdrawn(c.unasked);
  ASSERT_EQ(withdrawn.Withdrawn(), c.unasked);
  ScriptWindowRun run;
  const QString window = run.Start(ShowScript(c), "Gezeigt");
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !OuterRect(window).isEmpty(); }));
  // The window manager's placement and any correction after it have settled.
  PumpFor(std::chrono::milliseconds(500));

  const QRect outer = OuterRect(window);
  const QPoint corner = ExpectedCorner(c);
  EXPECT_NEAR(outer.width(), MmToScreenPx(kWidthMm), 1);
  EXPECT_NEAR(outer.height(), MmToScreenPx(kHeightMm), 1);
  EXPECT_NEAR(outer.x(), corner.x(), 1);
  EXPECT_NEAR(outer.y(), corner.y(), 1);
  // The client area is what is left inside the frame.
  const std::optional<X11WindowInfo> client = QueryX11Window(window.toULongLong());
  ASSERT_TRUE(client.has_value());
  EXPECT_LT(client->width, outer.width());
  EXPECT_LT(client->height, outer.height());
  EXPECT_FALSE(SaveWindowShot(window, QString("hidden_window_%1.png").arg(c.name), true).isEmpty());
  EXPECT_EQ(run.Finished().exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenWindowX11,
    ::testing::Values(ShowCase{"visible", false, true, false},
                      ShowCase{"hidden", true, false, false},
                      ShowCase{"hidden_wait", true, true, false},
                      ShowCase{"visible_placed", false, true, true},
                      ShowCase{"hidden_placed", true, false, true},
                      ShowCase{"hidden_wait_placed", true, true, true},
                      ShowCase{"visible_at_once", false, false, false},
                      ShowCase{"visible_at_once_placed", false, false, true},
                      ShowCase{"visible_at_once_thrice", false, false, false, 3},
                      ShowCase{"visible_at_once_thrice_placed", false, false, true, 3},
                      ShowCase{"visible_wait_thrice_placed", false, true, true, 3},
                      ShowCase{"unasked_at_once", false, false, false, 1, true},
                      ShowCase{"unasked_at_once_thrice_placed", false, false, true, 3, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qz::test
