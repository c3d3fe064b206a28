// Frame changes of a window shown modally ("Q"), on an X server with a window
// manager: the buttons of a real script's modal window take its title bar away
// ("F1"), give it a maximise box ("A"), maximise it without a title bar ("M F1"
// and "F1 M") and give it its sizing frame back; xdotool clicks them as a person
// does. The window stays shown and modal and the script's wait goes on through
// every change: the line after the modal show never runs, and the program ends
// by the window's close label once the person closes the window. A tight loop
// of frame changes keeps the wait too, and a window the window manager closes
// while the loop runs runs its close label as a close does. The window without
// a title bar and the maximised one are saved beside the test binary
// (modal_frame_no_title.png, modal_frame_maximised.png).
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"
#include "support/x11_window_info.h"

namespace qz::test::modal_frame_x11 {
namespace {

// A button of the window: its element name, its caption, and the middle of its
// 30 x 10 mm in the client area.
struct Button {
  const char* name;
  const char* caption;
  double x;
  double y;
};

constexpr Button kNoTitle{"F", " F1", 5, 5};
constexpr Button kMaxBox{"A", " A", 40, 5};
constexpr Button kMaxNoTitle{"M", " M F1", 75, 5};
constexpr Button kNoTitleMax{"N", " F1 M", 5, 20};
constexpr Button kSizable{"S", " S", 40, 20};
constexpr Button kMany{"V", " Viele", 75, 20};
constexpr std::array kButtons = {kNoTitle, kMaxBox, kMaxNoTitle, kNoTitleMax, kSizable, kMany};

std::string ButtonLine(const Button& b) {
  return Line("38", {b.caption, std::string("I") + b.name, "X" + std::to_string(int(b.x)),
                     "Y" + std::to_string(int(b.y)), "W30", "H10"});
}

// The click label of a button: traces its name and runs the window commands.
std::vector<std::string> ClickLabel(const Button& b, std::vector<std::string> commands) {
  std::vector<std::string> lines = {
      Label(std::string("Anzeige(Haupt)_Element_") + b.name + "_Klick"), Trace(b.name)};
  lines.insert(lines.end(), commands.begin(), commands.end());
  lines.push_back(Return());
  return lines;
}

std::vector<std::string> ModalFrameScript() {
  std::vector<std::string> lines = {
      "^Rahmen", "V81", Line("39", {" Haupt", "GHaupt", "X20", "Y20", "W120", "H80", "S"})};
  for (const Button& b : kButtons) lines.push_back(ButtonLine(b));
  const std::vector<std::string> rest = {
      Line("39", {"GHaupt", "S", "Q"}),
      Trace("nachQ"),
      ShowTraceAndEnd(),
      Label("Anzeige(Haupt)_Schlie\xC3\x9F"
            "en"),
      Assign("z", "1"),
      Trace("zu[i]"),
      ShowTraceAndEnd(),
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  const std::vector<std::vector<std::string>> labels = {
      ClickLabel(kNoTitle, {Line("39", {"GHaupt", "F1"})}),
      ClickLabel(kMaxBox, {Line("39", {"GHaupt", "A"})}),
      ClickLabel(kMaxNoTitle, {Line("39", {"GHaupt", "M", "F1"})}),
      ClickLabel(kNoTitleMax, {Line("39", {"GHaupt", "F1", "M"})}),
      ClickLabel(kSizable, {Line("39", {"GHaupt", "S"})}),
      // Stops changing the frame once the window is closed: a window command
      // naming it would make a new one.
      ClickLabel(kMany,
                 {Line("33", {"Zi", "S1", "E100"}), If("[z]<>1"), Line("39", {"GHaupt", "F1"}),
                  Line("39", {"GHaupt", "A"}), Line("39", {"GHaupt", "S"}), EndIf(), Line("34"),
                  If("[z]<>1"), Line("39", {" Fertig", "GHaupt", "S"}), EndIf()}),
  };
  for (const std::vector<std::string>& label : labels) {
    lines.insert(lines.end(), label.begin(), label.end());
  }
  return lines;
}

bool Click(const QString& window, const Button& b) { return ClickAtMm(window, b.x + 15, b.y + 5); }

int TitleBarHeight(const QString& window) {
  const std::optional<std::array<int, 4>> frame = X11FrameExtents(window.toULongLong());
  return frame ? (*frame)[2] : -1;
}

bool HasTitleBar(const QString& window) { return TitleBarHeight(window) > 0; }

bool ShownModal(const QString& window) {
  if (VisibleWindow("Haupt") != window && VisibleWindow("Fertig") != window) return false;
  const std::vector<std::string> states = X11NetWmStates(window.toULongLong());
  return std::ranges::find(states, "_NET_WM_STATE_MODAL") != states.end();
}

// Waits until the window has (or has not) a title bar and is shown modally.
bool Framed(const QString& window, bool titleBar) {
  return PumpUntil([&] { return HasTitleBar(window) == titleBar && ShownModal(window); },
                   std::chrono::seconds(10));
}

bool NearRect(const QRect& a, const QRect& b) {
  constexpr int kSlack = 6;
  return std::abs(a.x() - b.x()) <= kSlack && std::abs(a.y() - b.y()) <= kSlack &&
         std::abs(a.width() - b.width()) <= kSlack && std::abs(a.height() - b.height()) <= kSlack;
}

std::string Describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

// The script's modal window, shown and framed; "" when it did not come.
QString StartModalWindow(ScriptWindowRun& run) {
  if (!PumpUntil(X11WindowManagerRunning)) return {};
  const QString window = run.Start(ModalFrameScript(), "Haupt");
  return !window.isEmpty() && Framed(window, true) ? window : QString();
}

TEST(ModalFrameX11, FrameChangesKeepTheWindowShownAndTheWaitGoingAndMMaximises) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = StartModalWindow(run);
  ASSERT_FALSE(window.isEmpty());
  const QRect normal = OuterRect(window);

  ASSERT_TRUE(Click(window, kNoTitle));
  ASSERT_TRUE(Framed(window, false)) << "F1";
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(OuterRect(window), normal) << "F1 keeps the outer rectangle";
  EXPECT_FALSE(SaveWindowShot(window, "modal_frame_no_title.png", true).isEmpty());

  ASSERT_TRUE(Click(window, kMaxBox));
  ASSERT_TRUE(Framed(window, true)) << "A";

  ASSERT_TRUE(Click(window, kMaxNoTitle));
  ASSERT_TRUE(Framed(window, false)) << "M F1";
  EXPECT_TRUE(FillsWorkArea(window)) << "M F1";
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(window, "modal_frame_maximised.png", true).isEmpty());

  ASSERT_TRUE(Click(window, kSizable));
  ASSERT_TRUE(Framed(window, true)) << "S";
  // The window stands where it stood before it was maximised; its client
  // area, kept while the frame changed, may take a few pixels of the sizing
  // frame that came back meanwhile.
  EXPECT_TRUE(PumpUntil([&] { return NearRect(OuterRect(window), normal); }))
      << Describe(OuterRect(window)) << " for " << Describe(normal);

  ASSERT_TRUE(Click(window, kNoTitleMax));
  ASSERT_TRUE(Framed(window, false)) << "F1 M";
  EXPECT_TRUE(FillsWorkArea(window)) << "F1 M";

  ASSERT_TRUE(Click(window, kSizable));
  ASSERT_TRUE(Framed(window, true)) << "S";
  ASSERT_TRUE(CloseByKeyboard(window));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  EXPECT_EQ(ShownTrace(ended), "F;A;M;S;N;S;zu;");
}

TEST(ModalFrameX11, ATightLoopOfFrameChangesKeepsTheWaitAndACloseDuringItEndsIt) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = StartModalWindow(run);
  ASSERT_FALSE(window.isEmpty());

  ASSERT_TRUE(Click(window, kMany));
  ASSERT_FALSE(ShownWindow("Fertig").isEmpty()) << "the loop ended with the window shown";
  ASSERT_TRUE(Framed(window, true));

  // Closed by the window manager while the next loop changes its frame: asked
  // again until the manager holds the window at the moment it is asked.
  ASSERT_TRUE(Click(window, kMany));
  PumpFor(std::chrono::milliseconds(200));
  EXPECT_TRUE(PumpUntil(
      [&] {
        X11RequestClose(window.toULongLong());
        PumpFor(std::chrono::milliseconds(50));
        return !QueryX11Window(window.toULongLong());
      },
      std::chrono::seconds(10)));
  const ScriptRun ended = run.Finished();
  EXPECT_EQ(ended.exitCode, 0) << ended.err;
  const std::string trace = ShownTrace(ended);
  ASSERT_EQ(trace.substr(0, 6), "V;V;zu") << trace;
  // The loop counter when the close came: the loop was still running.
  EXPECT_LT(std::stoi(trace.substr(6)), 100) << trace;
}

}  // namespace
}  // namespace qz::test::modal_frame_x11
