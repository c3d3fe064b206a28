// A picture viewer's F11 on an X server with a window manager: the key label
// takes the window to full screen without a frame and back to its own
// rectangle with a sizing frame, and loads its picture. The quazor binary runs
// the script, xdotool presses the keys. The window comes back to the same place
// and size after every round and after 50 frame changes in a row; a quick tap
// runs the label once, however the label rebuilds the window meanwhile (the
// windows as PNGs: frame_rounds.png, frame_taps.png).
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test::frame_changes_x11 {
namespace {

const QString kTitle = QStringLiteral("Bildbetrachter");

// The rectangle the window command gives the window in its normal state.
std::vector<std::string> NormalWindow(const std::string& frame) {
  return {Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", frame})};
}

// The window's outer rectangle as the script reads it.
std::string TraceOuter() {
  return Trace(
      "[Anzeige(Haupt).X]|[Anzeige(Haupt).Y]|[Anzeige(Haupt).AUSSENBREITE]|"
      "[Anzeige(Haupt).AUSSENH\xC3\x96HE]");
}

// The viewer: a list of pictures (it has the focus, so keys reach the window
// through it), the picture, and F11 that toggles full screen and reloads the
// picture; the label runs long enough for the key to come up meanwhile. Esc
// shows how often F11 ran and whether the window is in full screen; T traces
// the outer rectangle; F changes the frame 50 times in a row; H goes to full
// screen hidden and comes back shown.
// With `modal` the window is shown modally, as a box is, and the main part
// waits for it.
std::vector<std::string> Viewer(const std::string& picture, bool modal = false) {
  std::vector<std::string> lines = {
      "^Betrachter",
      "V81",
      Line("39", {" Bildbetrachter", "GHaupt", "X20", "Y20", "W120", "H80", "S"}),
      Line("52", {" Liste", "Ieins.png¶zwei.png", "X85", "Y2", "W30", "H30"}),
      Line("38", {"IBild", "B", " " + picture, "X2", "Y2", "W80", "H60"}),
      Calculate("n", "0"),
      Calculate("f", "0"),
      TraceOuter(),
      modal ? Line("39", {"GHaupt", "Q"}) : Line("31", {"E"}),
      Line("31", {"E"}),
      Label("Anzeige_Taste_Unten_122"),
      Calculate("n", "[n]+1"),
      If("[f]=0"),
      Line("39", {"GHaupt", "M", "F1"}),
      Calculate("f", "1"),
      Else(),
  };
  for (const std::string& line : NormalWindow("S")) lines.push_back(line);
  const std::vector<std::string> rest = {
      Calculate("f", "0"),
      EndIf(),
      Line("38", {"IBild", "B", " " + picture, "X2", "Y2", "W80", "H60"}),
      Line("33", {"Zi", "S1", "E400"}),
      Calculate("x", "[i]*2"),
      Line("34"),
      Return(),
      Label("Anzeige_Taste_Unten_84"),
      TraceOuter(),
      Return(),
      Label("Anzeige_Taste_Unten_70"),
      Calculate("k", "0"),
      Line("33", {"Zi", "S1", "E50"}),
      Calculate("k", "[k]+1"),
      If("[k]=1"),
      Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", "F1"}),
      Else("[k]=2"),
      Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", "A", "N"}),
      Else(),
      Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", "S"}),
      Calculate("k", "0"),
      EndIf(),
      Line("34"),
      Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", "S"}),
      Return(),
      // H: full screen and hidden at once, then back and shown.
      Label("Anzeige_Taste_Unten_72"),
      Line("39", {"GHaupt", "M", "F1", "1"}),
      Line("39", {"GHaupt", "X20", "Y20", "W120", "H80", "S"}),
      Return(),
      Label("Anzeige_Taste_Unten_27"),
      Trace("[n]/[f]"),
      ShowTraceAndEnd(),
  };
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

std::string Picture(ScriptHarness& harness) {
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const std::string path = harness.Folder() + "bild.png";
  image.save(QString::fromStdString(path));
  return path;
}

// The outer rectangle as the X server and the window manager have it: the
// client area and the frame around it.
std::optional<QRect> Outer(const QString& window) {
  const QRect outer = OuterRect(window);
  if (outer.isEmpty()) return std::nullopt;
  return outer;
}

// A rectangle in the failure messages.
std::string Describe(const std::optional<QRect>& rect) {
  if (!rect) return "nowhere";
  return std::to_string(rect->x()) + "," + std::to_string(rect->y()) + " " +
         std::to_string(rect->width()) + "x" + std::to_string(rect->height());
}

// The window of the viewer's title shown now: a new frame gives it a new one.
QString Current() { return ShownWindow(kTitle); }

// Whether the window is in full screen, or has the outer rectangle `normal`;
// nothing while it is neither (on its way).
std::optional<bool> FullScreen(const QRect& normal) {
  const QString window = VisibleWindow(kTitle);
  const std::optional<QRect> area = window.isEmpty() ? std::nullopt : Outer(window);
  if (area && area->width() > 2 * normal.width()) return true;
  if (area && *area == normal) return false;
  return std::nullopt;
}

// Waits until the window is in full screen (or, with `full` false, has the
// outer rectangle `normal`).
bool Reaches(bool full, const QRect& normal) {
  return PumpUntil([&] { return FullScreen(normal) == full; }, std::chrono::seconds(10));
}

// The state the window keeps once the runs its key repeats queued are done:
// the same reading for two seconds in a row (a slow machine may still work
// through repeats long after the key came up). Nothing when it never settles.
std::optional<bool> SettledFullScreen(const QRect& normal) {
  using Clock = std::chrono::steady_clock;
  std::optional<bool> last;
  Clock::time_point since = Clock::now();
  const bool settled = PumpUntil(
      [&] {
        const std::optional<bool> now = FullScreen(normal);
        if (now != last || !now) {
          last = now;
          since = Clock::now();
        }
        return now && Clock::now() - since >= std::chrono::seconds(2);
      },
      std::chrono::seconds(30));
  return settled ? last : std::nullopt;
}

// One key as a person taps it on the window that has the focus. A label still
// rebuilding the window may replace it between finding and activating it, so
// the window shown then is taken again.
bool Tap(const QString& key, const QString& held) {
  bool active = false;
  for (int attempt = 0; attempt < 5 && !active; ++attempt) {
    const QString window = Current();
    active = !window.isEmpty() && Xdotool({"windowactivate", "--sync", window});
  }
  return active && Xdotool({"keydown", key, "sleep", held, "keyup", key});
}

class FrameChangesX11 : public ::testing::Test {
 protected:
  // Starts the viewer and takes the outer rectangle of its window; false when
  // the window did not come.
  bool StartViewer(bool modal = false) {
    run_ = std::make_unique<ScriptWindowRun>();
    const QString window = run_->Start(Viewer(Picture(run_->Harness()), modal), kTitle);
    const std::optional<QRect> outer = window.isEmpty() ? std::nullopt : Outer(window);
    if (outer) normal_ = *outer;
    return outer.has_value();
  }

  // Taps F11 (held that long) and waits for the state the tap toggles to.
  bool Toggle(const QString& held, bool toFull) {
    return Tap("F11", held) && Reaches(toFull, normal_);
  }

  // Ends the viewer with Esc: its trace, and the trace's last entry apart.
  std::string End(std::string* counts) {
    if (!Tap("Escape", "0.05")) return {};
    std::string trace = ShownTrace(run_->Finished());
    const size_t last = trace.rfind(';', trace.size() - 2);
    *counts = last == std::string::npos ? trace : trace.substr(last + 1);
    return trace;
  }

  std::unique_ptr<ScriptWindowRun> run_;
  QRect normal_;
};

TEST_F(FrameChangesX11, TheWindowComesBackToItsRectangleAfterFullScreenAndFrameChanges) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(StartViewer());
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(Toggle("0.2", true)) << "full screen, round " << round;
    EXPECT_TRUE(Toggle("0.2", false)) << "back, round " << round;
    ASSERT_TRUE(Tap("t", "0.05"));
  }
  ASSERT_TRUE(Tap("f", "0.05"));
  EXPECT_TRUE(Reaches(false, normal_)) << "after 50 frame changes";
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveWindowShot(Current(), "frame_rounds.png", true).isEmpty());
  ASSERT_TRUE(Tap("t", "0.05"));
  ASSERT_TRUE(Tap("h", "0.05"));
  EXPECT_TRUE(Reaches(false, normal_)) << "after full screen while hidden";
  ASSERT_TRUE(Tap("t", "0.05"));
  std::string counts;
  const std::string trace = End(&counts);
  // The outer rectangle read at the start, after each round, after the frame
  // changes and after the hidden full screen.
  const std::string first = trace.substr(0, trace.find(';') + 1);
  std::string expected;
  for (int reads = 0; reads < 6; ++reads) expected += first;
  EXPECT_EQ(trace, expected + "6/0;") << "at the start: " << first;
}

// 20 taps of 15 ms: each runs the label once, also when the key comes up while
// the label rebuilds the window; the window ends as 20 toggles leave it. A tap
// of 5 ms runs it once as well.
TEST_F(FrameChangesX11, EachQuickTapOfF11RunsItsLabelOnce) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_TRUE(StartViewer());
  for (int tap = 1; tap <= 20; ++tap) ASSERT_TRUE(Toggle("0.015", tap % 2 == 1)) << "tap " << tap;
  ASSERT_TRUE(Toggle("0.005", true)) << "tap of 5 ms";
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_FALSE(SaveScreenShot("frame_taps.png").isEmpty());
  std::string counts;
  End(&counts);
  EXPECT_EQ(counts, "21/1;");
}

// F11 held: the server repeats the key down, and each repeat is one run, so
// the window ends in the state of as many toggles as the label ran. The same
// for a window shown modally, whose line waits through the rebuilds.
TEST_F(FrameChangesX11, AHeldF11TogglesOncePerRunAlsoOnAModalWindow) {
  ASSERT_TRUE(kQtOnX11);
  for (const bool modal : {false, true}) {
    const std::string variant = modal ? "modal" : "modeless";
    ASSERT_TRUE(StartViewer(modal)) << variant;
    for (int tap = 1; tap <= 4; ++tap) {
      ASSERT_TRUE(Toggle("0.015", tap % 2 == 1))
          << "tap " << tap << ", " << variant << ": it stands at "
          << Describe(Outer(VisibleWindow(kTitle))) << ", its normal rectangle is "
          << Describe(normal_);
    }
    ASSERT_TRUE(Tap("F11", "1.2"));
    const std::optional<bool> full = SettledFullScreen(normal_);
    const std::optional<QRect> last = Outer(VisibleWindow(kTitle));
    EXPECT_TRUE(full.has_value()) << "the window did not settle, " << variant << ": it stands at "
                                  << Describe(last) << ", its normal rectangle is "
                                  << Describe(normal_);
    std::string counts;
    End(&counts);
    const int runs = std::atoi(counts.c_str());
    EXPECT_GT(runs, 5) << counts;
    EXPECT_EQ(counts, std::to_string(runs) + "/" + (runs % 2 ? "1" : "0") + ";") << variant;
    EXPECT_EQ(full, runs % 2 == 1) << counts << ", " << variant;
  }
}

}  // namespace
}  // namespace qz::test::frame_changes_x11
