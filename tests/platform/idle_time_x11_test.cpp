// The idle time from the X server's screen saver extension: it grows while
// nobody touches keyboard or mouse and starts over at input, here a pointer move
// made through XTest. Runs under Xvfb (scripts/with-xvfb.sh).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "display/x11/idle_time.h"
// Xlib's macros collide with names of the test framework.
#undef None
#undef Bool

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qz::test {
namespace {

void MovePointer(Display* display, int step) {
  XTestFakeRelativeMotionEvent(display, step, step, CurrentTime);
  XSync(display, False);
}

TEST(IdleTime, GrowsWithoutInputAndStartsOverAtInput) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr) << "no X server";
  MovePointer(display, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const int64_t idle = GetIdleTime();
  EXPECT_GE(idle, 500);
  MovePointer(display, -5);
  EXPECT_LT(GetIdleTime(), idle);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace qz::test
