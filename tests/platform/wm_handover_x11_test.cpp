// The handover of our windows to the window manager and back (WM_STATE), on a
// real X server with openbox: a window just shown is taken by the manager
// (mapped, WM_STATE set) once the wait for it returns, and let go (unmapped, no
// WM_STATE) once the wait after its hide returns; shown again right then, it
// comes up every time. A window no manager takes, and a wait without any
// window, end at once.
#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>

#include "display/x11/wm_states.h"
#include "support/event_pump.h"
#include "support/x11_input.h"
#include "support/x11_window_info.h"

namespace qz::test {
namespace {

using std::chrono::milliseconds;

// Far longer than the manager takes: the wait ends with the handover.
constexpr milliseconds kHandover(5000);

TEST(WmHandoverX11, AWindowHiddenAndShownAgainRightAfterTheHandoverComesUp) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  for (int round = 0; round < 6; ++round) {
    QWidget window;
    window.resize(200, 120);
    window.show();
    const auto id = static_cast<uint64_t>(window.winId());
    ASSERT_TRUE(AwaitWmState(id, true, kHandover)) << round;
    EXPECT_TRUE(X11WmManages(id)) << round;
    EXPECT_TRUE(X11WindowViewable(id)) << round;
    window.hide();
    ASSERT_TRUE(AwaitWmState(id, false, kHandover)) << round;
    EXPECT_FALSE(X11WmManages(id)) << round;
    EXPECT_FALSE(X11WindowViewable(id)) << round;
    window.show();
    EXPECT_TRUE(AwaitWmState(id, true, kHandover)) << round;
    EXPECT_TRUE(PumpUntil([id] { return X11WindowViewable(id); })) << round;
  }
}

// Without the exceptions these waits would run out: no manager ever sets
// WM_STATE on an override-redirect window.
TEST(WmHandoverX11, AWindowNoManagerTakesIsNotWaitedFor) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  QWidget bare(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
  bare.resize(50, 50);
  bare.show();
  const auto id = static_cast<uint64_t>(bare.winId());
  EXPECT_TRUE(AwaitWmState(id, true, milliseconds(300)));
  EXPECT_TRUE(PumpUntil([id] { return X11WindowViewable(id); }));
  EXPECT_FALSE(X11WmManages(id));
  EXPECT_TRUE(AwaitWmState(0, true, milliseconds(300)));
}

// A window never shown is no manager's: the wait for its release ends at once,
// the wait for a manager to take it runs out and says so.
TEST(WmHandoverX11, AWaitThatRunsOutSaysSo) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  QWidget hidden;
  hidden.resize(50, 50);
  const auto id = static_cast<uint64_t>(hidden.winId());
  EXPECT_TRUE(AwaitWmState(id, false, milliseconds(300)));
  EXPECT_FALSE(AwaitWmState(id, true, milliseconds(100)));
}

}  // namespace
}  // namespace qz::test
