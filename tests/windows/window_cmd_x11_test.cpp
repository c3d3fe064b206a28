// The window command through the real program on an X server with a window
// manager (openbox): a window made topmost, without a taskbar button and half
// transparent carries the EWMH states and the opacity, and its outer rectangle,
// frame included, is the one the script gave, also when a busy window manager
// frames the window seconds late (late_frame.png). The first-window example is
// photographed beside the test binary (first_window.png) and closed with the
// keyboard as a person closes it; it says goodbye and ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "support/event_pump.h"
#include "support/paused_window_manager.h"
#include "support/script_harness.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_window_info.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

// The first window whose title is exactly this; 0 while there is none.
uint64_t WindowTitled(const QString& title) {
  QProcess search;
  search.start(QStringLiteral("xdotool"), {"search", "--name", "^" + title + "$"});
  if (!search.waitForFinished(5000)) return 0;
  const QList<QByteArray> ids = search.readAllStandardOutput().split('\n');
  return ids.isEmpty() ? 0 : ids.front().trimmed().toULongLong();
}

uint64_t AwaitWindow(const QString& title) {
  uint64_t id = 0;
  PumpUntil([&] { return (id = WindowTitled(title)) != 0; }, std::chrono::seconds(20));
  return id;
}

bool HasState(uint64_t window, const char* state) {
  const std::vector<std::string> states = X11NetWmStates(window);
  return std::find(states.begin(), states.end(), state) != states.end();
}

// The outer rectangle on the screen: the client area and the frame around it.
QRect OuterRect(uint64_t window) {
  const std::optional<X11WindowInfo> info = QueryX11Window(window);
  const std::optional<std::array<int, 4>> frame = X11FrameExtents(window);
  if (!info || !frame) return {};
  const auto [left, right, top, bottom] = *frame;
  return {info->screenX - left, info->screenY - top, info->width + left + right,
          info->height + top + bottom};
}

// Photographs the screen within `outer` into `name` beside the test binary.
QImage SaveScreenshot(const QRect& outer, const char* name) {
  const QImage shot = QGuiApplication::primaryScreen()
                          ->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height())
                          .toImage();
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
  EXPECT_TRUE(shot.save(path, "PNG")) << qPrintable(path);
  std::printf("screenshot: %s\n", qPrintable(path));
  return shot;
}

bool CloseWithKeyboard(uint64_t window) {
  const QString id = QString::number(window);
  return Xdotool({"windowactivate", "--sync", id}) && Xdotool({"key", "alt+F4"});
}

bool Near(int a, int b) { return std::abs(a - b) <= 1; }

// Waits until the window's outer rectangle, frame included, is the one given in
// millimetres; says in the test's log where it stood instead.
bool AwaitOuterRectMm(uint64_t window, const QRectF& mm, std::chrono::milliseconds limit) {
  const QRect want(forms::MmToPxX(mm.x()), forms::MmToPxY(mm.y()), forms::MmToPxX(mm.width()),
                   forms::MmToPxY(mm.height()));
  QRect outer;
  const bool placed = PumpUntil(
      [&] {
        outer = OuterRect(window);
        return Near(outer.x(), want.x()) && Near(outer.y(), want.y()) &&
               Near(outer.width(), want.width()) && Near(outer.height(), want.height());
      },
      limit);
  if (!placed) {
    std::fprintf(stderr, "outer rectangle %d,%d %dx%d, wanted %d,%d %dx%d\n", outer.x(), outer.y(),
                 outer.width(), outer.height(), want.x(), want.y(), want.width(), want.height());
  }
  return placed;
}

class WindowCmdX11 : public ::testing::Test {
 protected:
  WindowCmdX11() { EXPECT_TRUE(PumpUntil(X11WindowManagerRunning)); }
  ScriptHarness harness_;
};

TEST_F(WindowCmdX11, TopmostWithoutTaskbarButtonHalfTransparentAndFramedAsGiven) {
  ASSERT_TRUE(kQtOnX11);
  harness_.WriteScript(
      "t.QZ4",
      {"^Test", "V81",
       Line("39", {" Oben und durchsichtig", "X20", "Y30", "W100", "H60", "T", "6", "550"}),
       Line("31", {"E"})});
  std::unique_ptr<QProcess> program = harness_.StartOnDisplay({"t.QZ4"});
  const uint64_t window = AwaitWindow("Oben und durchsichtig");
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(PumpUntil([&] { return HasState(window, "_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(PumpUntil([&] { return HasState(window, "_NET_WM_STATE_SKIP_TASKBAR"); }));
  const std::optional<uint32_t> opacity = X11WindowOpacity(window);
  ASSERT_TRUE(opacity.has_value());
  EXPECT_NEAR(*opacity / double(0xFFFFFFFFu), 128 / 255.0, 0.01);
  // Once the window manager framed it, the frame is part of the 100 x 60 mm at
  // 20 / 30 mm.
  EXPECT_TRUE(AwaitOuterRectMm(window, {20, 30, 100, 60}, std::chrono::seconds(5)));
  const std::optional<std::array<int, 4>> frame = X11FrameExtents(window);
  ASSERT_TRUE(frame.has_value());
  EXPECT_GT((*frame)[2], 0);  // a title bar

  // The last window closed by hand ends the program.
  EXPECT_TRUE(CloseWithKeyboard(window));
  const ScriptRun run = harness_.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A window manager busy for seconds (a loaded machine) answers neither the
// frame request nor the map at once: the window is placed without its frame and
// framed long after it was shown. Once framed, it is placed again by the frame
// it got, so its outer rectangle is still the one the script gave.
TEST_F(WindowCmdX11, AWindowFramedLateByABusyWindowManagerKeepsTheOuterRectGiven) {
  ASSERT_TRUE(kQtOnX11);
  harness_.WriteScript(
      "t.QZ4", {"^Test", "V81", Line("39", {" Spaet gerahmt", "X30", "Y40", "W90", "H50"}),
                Line("31", {"E"})});
  std::unique_ptr<QProcess> program;
  uint64_t window = 0;
  {
    PausedWindowManager busy;
    ASSERT_TRUE(busy.Paused()) << "no window manager of this display found";
    program = harness_.StartOnDisplay({"t.QZ4"});
    window = AwaitWindow("Spaet gerahmt");
    ASSERT_NE(window, 0u);
    // Busy for longer than a window manager takes to frame a window when idle.
    PumpFor(std::chrono::seconds(4));
  }
  EXPECT_TRUE(AwaitOuterRectMm(window, {30, 40, 90, 50}, std::chrono::seconds(20)));
  const QRect outer = OuterRect(window);
  SaveScreenshot(outer, "late_frame.png");

  EXPECT_TRUE(CloseWithKeyboard(window));
  const ScriptRun run = harness_.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(WindowCmdX11, TheFirstWindowExampleIsPhotographedAndClosedByHand) {
  ASSERT_TRUE(kQtOnX11);
  std::unique_ptr<QProcess> program = harness_.StartOnDisplay(
      {std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/first_window.QZ4"});
  const uint64_t window = AwaitWindow("Mein erstes Fenster");
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(PumpUntil([&] { return !OuterRect(window).isEmpty(); }));
  PumpFor(std::chrono::milliseconds(500));
  const QRect outer = OuterRect(window);
  const std::optional<X11WindowInfo> client = QueryX11Window(window);
  ASSERT_TRUE(client.has_value());
  const QImage shot = SaveScreenshot(outer, "first_window.png");
  // The light yellow background, and the orange sun at 40 / 15 mm, 40 mm wide.
  const QPoint inside(client->screenX - outer.x(), client->screenY - outer.y());
  EXPECT_EQ(shot.pixelColor(inside + QPoint(forms::MmToPxX(5), forms::MmToPxY(5))),
            QColor(255, 248, 220));
  EXPECT_EQ(shot.pixelColor(inside + QPoint(forms::MmToPxX(60), forms::MmToPxY(35))),
            QColor(255, 165, 0));

  // Closed by hand, the window lets the script go on to its goodbye.
  EXPECT_TRUE(CloseWithKeyboard(window));
  const ScriptRun run = harness_.Finish(*program);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].text, "Das Fenster ist geschlossen. Auf Wiedersehen!");
}

}  // namespace
}  // namespace qz::test
