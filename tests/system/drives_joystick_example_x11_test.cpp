// The drives and joystick example on a real X server: the quazor binary runs
// examples/drives_joystick.QZ4 as it stands with a fake joystick; the window is
// photographed (drives_joystick_example.png beside the test binary) while the
// joystick rests and again after a button is pressed and the stick moved, and
// the joystick's text must have changed; the person closes the window with the
// keyboard.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "support/event_pump.h"
#include "support/temp_tree.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test::drives_joystick_example {

std::vector<std::string> ExampleLines() {
  std::ifstream in(std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/drives_joystick.QZ4",
                   std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(
        AnsiToUtf8(text.substr(start, end - start)));  // the harness writes UTF-8 as Windows-1252
    start = end + 2;
  }
  return lines;
}

// The pixels of the band between two heights (millimetres) as one image.
QImage Band(const QImage& shot, double topMm, double bottomMm) {
  return shot.copy(0, MmToScreenPx(topMm), shot.width(), MmToScreenPx(bottomMm - topMm));
}

int Ink(const QImage& band) {
  int ink = 0;
  for (int y = 0; y < band.height(); ++y) {
    for (int x = 0; x < band.width(); ++x) ink += band.pixelColor(x, y).lightness() < 100;
  }
  return ink;
}

TEST(DrivesJoystickExampleX11, ShowsTheDrivesAndTheJoystickLive) {
  ASSERT_TRUE(kQtOnX11);
  TempTree folder;
  folder.Write("sticks.txt", "name=Testpad\nbuttons=4\nX=0..255:128\nY=0..255:128\n");
  ScriptWindowRun run;
  run.Harness().SetEnvironment("QUAZOR_JOYSTICK_FAKE", folder.Path("sticks.txt"));
  run.Harness().SetEnvironment("QUAZOR_DRIVE_D", folder.Path());
  const QString window = run.Start(ExampleLines(), "Laufwerke und Joystick");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(600));
  ASSERT_FALSE(SaveWindowShot(window, "drives_joystick_example.png", true).isEmpty());
  const QImage resting(SaveWindowShot(window, "drives_joystick_example_client.png"));
  ASSERT_FALSE(resting.isNull());
  EXPECT_GT(Ink(Band(resting, 5, 20)), 100) << "the drive lines";
  EXPECT_GT(Ink(Band(resting, 75, 95)), 100) << "the joystick's lines";

  folder.Write("sticks.txt",
               "name=Testpad\nbuttons=4\npressed=1,2,3,4\nX=0..255:255\nY=0..255:0\nhat=1,0\n");
  PumpFor(std::chrono::milliseconds(600));
  const QImage moved(SaveWindowShot(window, "drives_joystick_example_moved.png"));
  ASSERT_FALSE(moved.isNull());
  EXPECT_NE(Band(resting, 75, 95), Band(moved, 75, 95)) << "the joystick's text follows the stick";
  EXPECT_EQ(Band(resting, 5, 20), Band(moved, 5, 20)) << "the drive lines stay";

  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
}

}  // namespace qz::test::drives_joystick_example
