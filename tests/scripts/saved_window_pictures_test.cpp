// The picture of a window or of a picture box, saved with BILDSPEICHERN or
// copied to the clipboard, is what the window shows and what FARBE reads: the
// back colour where nothing was drawn. A picture that cannot be written leaves
// nothing behind, not even the beginning of a file, and the script goes on.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kGrey = qRgb(0xC0, 0xC0, 0xC0);
constexpr QRgb kRed = qRgb(0xFF, 0, 0);
constexpr QRgb kGreen = qRgb(0x80, 0xFF, 0x80);
constexpr QRgb kBlue = qRgb(0, 0, 0xFF);

// A grey window cleared by the drawing command with a red square in its top-left
// corner, and a light green picture box with nothing drawn in it.
std::vector<std::string> GreyWindow() {
  return {
      Line("39", {" Bild", "GBild", "W120", "H90", "B$&HC0C0C0"}),
      Line("15", {"Z"}),
      Line("15", {"X0", "Y0", "W10", "H10", "C$255", "F", "R"}),
      Line("38", {"IFeld", "9", "X60", "Y10", "W40", "H30", "F$&H80FF80"}),
  };
}

class SavedWindowPictures : public ::testing::Test {
 protected:
  QImage Saved(const std::string& name) const {
    return QImage(QString::fromStdString(harness_.Folder() + name), "BMP");
  }
  // The pixel in the middle of the bottom-right quarter and the one at 5, 5.
  static void ExpectWindow(const QImage& picture) {
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(picture.width() * 3 / 4, picture.height() * 7 / 8), kGrey);
    EXPECT_EQ(picture.pixel(5, 5), kRed);
  }

  ScriptHarness harness_;
};

TEST_F(SavedWindowPictures, TheSavedAndTheCopiedPictureShowTheBackColour) {
  std::vector<std::string> lines = GreyWindow();
  lines.insert(lines.end(), {
                                Trace("[Anzeige.FARBE 100;80]"),
                                Assign("BILDSPEICHERN %ANZEIGE%", "fenster.bmp"),
                                Assign("BILDSPEICHERN %ANZEIGE(Bild)%", "benannt.bmp"),
                                Assign("BILDSPEICHERN %ANZEIGE(Bild).ELEMENT(Feld)%", "feld.bmp"),
                                Assign("BILDSPEICHERN %ANZEIGE%", "%CLIP%"),
                                Assign("BILDSPEICHERN %CLIP%", "ablage.bmp"),
                                ShowTraceAndEnd(),
                            });
  const ScriptRun run = harness_.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), "12632256;") << run.err;
  for (const char* name : {"fenster.bmp", "benannt.bmp", "ablage.bmp"}) {
    SCOPED_TRACE(name);
    ExpectWindow(Saved(name));
  }
  const QImage box = Saved("feld.bmp");
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box.pixel(box.width() / 2, box.height() / 2), kGreen);
}

// An image element shows a 1024 x 768 picture, red on the left and blue on the
// right, at 80 x 60 mm: its saved and copied picture is the picture itself at
// its own size, by its name and by the element pseudo-picture, with the effect
// it was given (mirrored) or without; a folder that does not exist gets nothing.
TEST_F(SavedWindowPictures, AnImageElementGivesItsOwnPictureAtItsOwnSize) {
  QImage picture(1024, 768, QImage::Format_RGB32);
  picture.fill(kRed);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = picture.width() / 2; x < picture.width(); ++x) picture.setPixel(x, y, kBlue);
  }
  ASSERT_TRUE(picture.save(QString::fromStdString(harness_.Folder() + "gross.png"), "PNG"));
  const ScriptRun run = harness_.RunLines({
      Line("39", {" Bild", "GBild", "W120", "H90"}),
      Line("38", {" gross.png", "IFoto", "B", "X2", "Y2", "W80", "H60"}),
      Trace("[Anzeige(Bild).ELEMENT(Foto).BILDBREITEPIXEL]"),
      Assign("BILDSPEICHERN Foto", "foto.bmp"),
      Assign("BILDSPEICHERN %ANZEIGE(Bild).ELEMENT(Foto)%", "element.bmp"),
      Assign("BILDSPEICHERN Foto", "%CLIP%"),
      Assign("BILDSPEICHERN %CLIP%", "ablage.bmp"),
      Assign("BILDSPEICHERN Foto", "fehlt/foto.bmp"),
      Assign("Anzeige(Bild).ELEMENT(Foto).EFFEKT", "6"),
      Assign("BILDSPEICHERN Foto", "gespiegelt.bmp"),
      Trace("weiter"),
      ShowTraceAndEnd(),
  });
  EXPECT_EQ(ShownTrace(run), "1024;weiter;") << run.err;
  const struct {
    const char* name;
    QRgb left;
    QRgb right;
  } cases[] = {{"foto.bmp", kRed, kBlue},
               {"element.bmp", kRed, kBlue},
               {"ablage.bmp", kRed, kBlue},
               {"gespiegelt.bmp", kBlue, kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage saved = Saved(c.name);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(1024, 768));
    EXPECT_EQ(saved.pixel(10, 384), c.left);
    EXPECT_EQ(saved.pixel(1013, 384), c.right);
  }
  EXPECT_FALSE(fs::exists(harness_.Folder() + "fehlt"));
}

TEST_F(SavedWindowPictures, APictureForAPlaceThatCannotBeWrittenWritesNothing) {
  fs::create_directory(harness_.Folder() + "ordner.bmp");
  std::ofstream(harness_.Folder() + "datei.txt") << "Text";
  std::vector<std::string> lines = GreyWindow();
  lines.insert(lines.end(), {
                                Assign("BILDSPEICHERN %ANZEIGE%", "fehlt/fenster.bmp"),
                                Assign("BILDSPEICHERN %ANZEIGE%", "ordner.bmp"),
                                Assign("BILDSPEICHERN %ANZEIGE%", "datei.txt/fenster.bmp"),
                                Trace("weiter"),
                                ShowTraceAndEnd(),
                            });
  const ScriptRun run = harness_.RunLines(lines);
  EXPECT_EQ(ShownTrace(run), "weiter;") << run.err;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(fs::exists(harness_.Folder() + "fehlt"));
  EXPECT_TRUE(fs::is_empty(harness_.Folder() + "ordner.bmp"));
  EXPECT_EQ(fs::file_size(harness_.Folder() + "datei.txt"), 4u);
}

// A write past the file-size limit fails as on a full disk. The limit lets the
// program start (it copies its display part, a section of its own file, into
// a file in memory); the picture, as a BMP, is larger.
TEST_F(SavedWindowPictures, APictureThatCannotBeWrittenWholeLeavesNoPartBehind) {
#ifdef QUAZOR_SANITIZED
  GTEST_SKIP() << "the sanitized program is too large for a picture beyond its size";
#endif
  const uintmax_t limitKb = fs::file_size(QUAZOR_BINARY) / 1024 + 1024;
  const int side = static_cast<int>(std::sqrt(static_cast<double>(limitKb) * 1024 / 3)) + 100;
  QImage large(side, side, QImage::Format_RGB32);
  large.fill(kGreen);
  ASSERT_TRUE(large.save(QString::fromStdString(harness_.Folder() + "gross.png"), "PNG"));
  const std::string script =
      harness_.WriteScript("t.QZ4", {"^Test", "V81", Assign("BILDSPEICHERN gross.png", "gross.bmp"),
                                     Trace("weiter"), ShowTraceAndEnd()});
  const std::string limit =
      "trap '' XFSZ; ulimit -f " + std::to_string(limitKb) + "; exec \"$0\" \"$@\"";
  const ScriptRun run = harness_.Run({"-c", limit, QUAZOR_BINARY, script}, "/bin/bash");
  EXPECT_EQ(ShownTrace(run), "weiter;") << run.err;
  EXPECT_EQ(run.dialogs.size(), 1u) << "the picture loads";
  EXPECT_EQ(run.exitCode, 0);
  for (const fs::directory_entry& entry : fs::directory_iterator(harness_.Folder())) {
    EXPECT_EQ(entry.path().filename().string().find("gross.bmp"), std::string::npos)
        << "a half-written picture is left: " << entry.path();
  }
}

}  // namespace
}  // namespace qz::test
