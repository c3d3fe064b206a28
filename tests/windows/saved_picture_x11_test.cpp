// A window's picture saved with BILDSPEICHERN is what the person sees: a real
// script clears its grey window, draws a red square into its corner and saves
// "%ANZEIGE%" as a BMP. The window on the screen and the saved picture show the
// same colours at the same points, the grey back colour where nothing was drawn
// included. The window is saved
// beside the test binary (saved_picture_window.png), and so is the BMP as a PNG
// (saved_picture_file.png).
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <chrono>
#include <string>
#include <vector>

#include "support/event_pump.h"
#include "support/script_lines.h"
#include "support/x11_input.h"
#include "support/x11_script_window.h"

namespace qz::test {
namespace {

std::vector<std::string> SavingScript() {
  return {
      "^Gespeichert",
      "V81",
      Line("39", {" Gespeichert", "GBild", "X40", "Y30", "W120", "H90", "B$&HC0C0C0"}),
      Line("15", {"Z"}),
      Line("15", {"X0", "Y0", "W10", "H10", "C$255", "F", "R"}),
      Assign("BILDSPEICHERN %ANZEIGE%", "fenster.bmp"),
      Line("31", {"E"}),
  };
}

QColor PixelAtMm(const QImage& picture, double xMm, double yMm) {
  return picture.pixelColor(MmToScreenPx(xMm), MmToScreenPx(yMm));
}

TEST(SavedPictureX11, TheSavedPictureShowsWhatTheWindowShows) {
  ASSERT_TRUE(kQtOnX11);
  ScriptWindowRun run;
  const QString window = run.Start(SavingScript(), "Gespeichert");
  ASSERT_FALSE(window.isEmpty());
  PumpFor(std::chrono::milliseconds(300));
  const QString shotPath = SaveWindowShot(window, "saved_picture_window.png");
  ASSERT_FALSE(shotPath.isEmpty());
  const QImage shot(shotPath);
  const QImage saved(QString::fromStdString(run.Harness().Folder() + "fenster.bmp"), "BMP");
  ASSERT_FALSE(saved.isNull());
  saved.save(
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("saved_picture_file.png"),
      "PNG");

  const struct {
    const char* what;
    double xMm, yMm;
    QColor colour;
  } points[] = {
      {"the back colour", 100, 80, QColor(0xC0, 0xC0, 0xC0)},
      {"the red square", 5, 5, QColor(Qt::red)},
  };
  for (const auto& point : points) {
    SCOPED_TRACE(point.what);
    EXPECT_EQ(PixelAtMm(shot, point.xMm, point.yMm), point.colour);
    EXPECT_EQ(PixelAtMm(saved, point.xMm, point.yMm), PixelAtMm(shot, point.xMm, point.yMm));
  }
}

}  // namespace
}  // namespace qz::test
