// The video example on a real X server with a window manager: the quazor
// binary runs examples/video_player.QZ4 with a clip ffmpeg makes at test time
// and the example's animation clip; the window playing both is photographed
// (video_example.png beside the test binary) and looked at, the person pauses,
// resumes, goes full screen and back with Escape, and closes the window, which
// ends the program.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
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

const std::string kVideoExamples = std::string(QUAZOR_TEST_SOURCE_DIR) + "/../examples/";

bool MakeExampleClip(const QString& path) {
  QProcess process;
  process.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t",
                           "1", "-c:v", "mjpeg", "-y", path});
  return process.waitForFinished(60000) && process.exitCode() == 0;
}

// How many pixels of the rectangle (millimetres) have the colour.
int CountVideoShotColour(const QImage& shot, double x, double y, double w, double h, QColor colour) {
  int count = 0;
  for (int py = MmToScreenPx(y); py < MmToScreenPx(y + h) && py < shot.height(); ++py) {
    for (int px = MmToScreenPx(x); px < MmToScreenPx(x + w) && px < shot.width(); ++px) {
      if (shot.pixelColor(px, py) == colour) ++count;
    }
  }
  return count;
}

int DistinctVideoShotColours(const QImage& shot, double x, double y, double w, double h) {
  std::vector<QRgb> seen;
  for (int py = MmToScreenPx(y); py < MmToScreenPx(y + h) && py < shot.height(); py += 2) {
    for (int px = MmToScreenPx(x); px < MmToScreenPx(x + w) && px < shot.width(); px += 2) {
      const QRgb pixel = shot.pixel(px, py);
      if (std::find(seen.begin(), seen.end(), pixel) == seen.end()) seen.push_back(pixel);
    }
  }
  return static_cast<int>(seen.size());
}

TEST(VideoExampleX11, PlaysAVideoAndAnAnimationClipAndClosesWithTheKeyboard) {
  ASSERT_TRUE(kQtOnX11);
  if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "no ffmpeg";
  ScriptWindowRun run;
  const QString folder = QString::fromStdString(run.Harness().Folder());
  ASSERT_TRUE(MakeExampleClip(folder + "film.avi"));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(kVideoExamples + "kreis.avi"), folder + "kreis.avi"));
  // Qt's FFmpeg media backend plays the clip without a sound server.
  run.Harness().SetEnvironment("QT_MEDIA_BACKEND", "ffmpeg");
  const QString window = run.Start(ExampleScriptLines("video_player.QZ4"), "Video-Spieler");
  ASSERT_FALSE(window.isEmpty());
  // The window may come up while the video is being opened; it has its size
  // once the script shows it.
  EXPECT_TRUE(PumpUntil([&] { return OuterRect(window).width() >= MmToScreenPx(175); },
                        std::chrono::seconds(10)));
  // A loaded machine may take a while to paint the first frames.
  QImage shot;
  PumpUntil(
      [&] {
        const QString client = SaveWindowShot(window, "video_example_client.png");
        shot = client.isEmpty() ? QImage() : QImage(client);
        return !shot.isNull() && DistinctVideoShotColours(shot, 5, 5, 96, 72) > 8;
      },
      std::chrono::seconds(10));
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(SaveWindowShot(window, "video_example.png", true).isEmpty());
  // The test picture's colour bars fill the video's box; the clip's blue dot
  // and grey ring stand in the box beside it, its white left out.
  EXPECT_GT(DistinctVideoShotColours(shot, 5, 5, 96, 72), 8);
  EXPECT_GT(CountVideoShotColour(shot, 105, 44, 40, 33, QColor(0x20, 0x60, 0xC0)), 50);
  EXPECT_GT(CountVideoShotColour(shot, 105, 44, 40, 33, QColor(0xC0, 0xC0, 0xC0)), 20);
  EXPECT_EQ(CountVideoShotColour(shot, 105, 44, 40, 33, QColor(255, 255, 255)), 0);

  for (const char* button : {"Pause", "Weiter"}) {
    const double y = std::string(button) == "Pause" ? 9 : 21;
    ASSERT_TRUE(ClickAtMm(window, 125, y)) << button;
    PumpFor(std::chrono::milliseconds(300));
  }
  // Full screen: a window of the program's own name covers the screen until
  // Escape closes it.
  const auto fullScreenWindow = [] {
    return XdotoolOutput({"search", "--onlyvisible", "--name", "^quazor$"}).section('\n', 0, 0);
  };
  ASSERT_TRUE(fullScreenWindow().isEmpty());
  ASSERT_TRUE(ClickAtMm(window, 125, 33));
  QString full;
  PumpUntil([&] { return !(full = fullScreenWindow()).isEmpty(); }, std::chrono::seconds(5));
  ASSERT_FALSE(full.isEmpty()) << "no full-screen window came";
  PumpFor(std::chrono::milliseconds(500));
  const QImage wide(SaveWindowShot(full, "video_example_fullscreen.png"));
  EXPECT_GE(wide.width(), 1000);
  // The test picture fills the screen's width in its aspect: its colour bars
  // cross the screen a quarter and three quarters down.
  const double widthMm = wide.width() * 25.4 / 96;
  const double heightMm = wide.height() * 25.4 / 96;
  EXPECT_GT(DistinctVideoShotColours(wide, 0, heightMm / 4, widthMm, 2), 6);
  EXPECT_GT(DistinctVideoShotColours(wide, 0, heightMm * 3 / 4, widthMm, 2), 6);
  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  EXPECT_TRUE(PumpUntil([&] { return fullScreenWindow().isEmpty(); }, std::chrono::seconds(5)));
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
  ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
  const ScriptRun finished = run.Finished();
  EXPECT_EQ(finished.exitCode, 0) << finished.err;
  EXPECT_TRUE(finished.dialogs.empty());
  // Nothing on stderr but, on a machine without one, that there is no sound server.
  EXPECT_TRUE(finished.err.empty() || finished.err == "PulseAudioService: pa_context_connect() failed\n")
      << finished.err;
}

}  // namespace
}  // namespace qz::test
