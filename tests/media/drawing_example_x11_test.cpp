// The drawing example on a real X server with a window manager: the quazor
// binary runs examples/drawing.QZ4 as it stands, its window is photographed
// (drawing_example.png beside the test binary) and checked at a few points, and
// the person closes it with the keyboard, which ends the program.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/example_script.h"
#include "support/script_harness.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

QColor ColourAt(const QImage& shot, double xMm, double yMm) {
  return shot.pixelColor(MmToScreenPx(xMm), MmToScreenPx(yMm));
}

TEST(DrawingExampleX11, TheHouseInTheSunIsDrawnAndClosesWithTheKeyboard) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(ExampleScriptLines("drawing.QZ4"), "Ein Haus in der Sonne");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(500));
  const QString path = SaveWindowShot(window, "drawing_example.png", true);
  ASSERT_FALSE(path.isEmpty());
  const QString client = SaveWindowShot(window, "drawing_example_client.png");
  ASSERT_FALSE(client.isEmpty());
  const QImage shot(client);
  EXPECT_EQ(ColourAt(shot, 134, 20), QColor(255, 215, 0)) << "the sun";
  EXPECT_EQ(ColourAt(shot, 10, 100), QColor(60, 180, 60)) << "the meadow";
  EXPECT_EQ(ColourAt(shot, 60, 40), QColor(176, 32, 32)) << "the roof";
  EXPECT_EQ(ColourAt(shot, 40, 80), QColor(230, 200, 150)) << "the wall";
  // The sky runs from deep blue at the top to pale blue at the horizon.
  EXPECT_LT(ColourAt(shot, 10, 2).red(), ColourAt(shot, 10, 70).red());

  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  // To the focused window: sent to the window itself, the key release may find
  // it already gone.
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
}

}  // namespace
}  // namespace qz::test
