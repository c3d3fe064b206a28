// The BILD category over BMP, PNG and ICO files made by the test (96 dpi), read
// as a script reads it: sizes through hundredths of a millimetre, the kind, the
// picture variable forms, clearing, names holding parentheses and the base64 text.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "picture_sources/register_picture_sources.h"
#include "pictures/scratch_box.h"
#include "support/category_fixture.h"
#include "support/temp_tree.h"
#include "windows/register_windows.h"

namespace qz::test {
namespace {

class PictureCategory : public CategoryTest {
 protected:
  PictureCategory() {
    RegisterWindows();
    RegisterPictureSources();
    Save("bild.bmp", {100, 50});
    Save("bild.png", {37, 211});
    Save("a (2).ico", {32, 32});
  }
  void Save(const std::string& name, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(tree_.Path(name))));
  }
  std::string File(const std::string& name) const { return tree_.Path(name); }

  TempTree tree_;
};

// Millimetres as the category gives them: whole hundredths of a millimetre.
std::string Mm(int pixels) { return FormatNumber(std::round(pixels * 2540.0 / 96) / 100); }

TEST_F(PictureCategory, SizesAndKindsOfFiles) {
  struct Case {
    std::string file;
    int width, height, kind;
  };
  const std::vector<Case> cases = {
      {"bild.bmp", 100, 50, 1}, {"bild.png", 37, 211, 1}, {"a (2).ico", 32, 32, 3}};
  for (const Case& c : cases) {
    const std::string path = File(c.file);
    ExpectReads({
        {"[Qz.BILD.BREITEPIXEL " + path + "]", std::to_string(c.width)},
        {"[Qz.BILD.H\xD6HEPIXEL(" + path + ")]", std::to_string(c.height)},
        {"[Qz.BILD.BREITE " + path + "]", Mm(c.width)},
        {"[Qz.BILD.H\xD6HE " + path + "]", Mm(c.height)},
        {"[Qz.BILD.TYP(" + path + ")]", std::to_string(c.kind)},
        {"[Qz.BILD.LADEN " + path + "]", "1"},
    });
  }
  EXPECT_EQ(Read("[Qz.BILD.BREITE " + File("bild.bmp") + "]"), FormatNumber(26.46));
}

TEST_F(PictureCategory, PictureVariableLoadedReadAndCleared) {
  ExpectReads({
      {"[Qz.BILD(Foto).LADEN " + File("bild.bmp") + "]", "1"},
      {"[Qz.BILD(Foto).TYP]", "1"},
      {"[Qz.BILD(Foto).BREITEPIXEL]", "100"},
  });
  EXPECT_FALSE(Read("[Qz.BILD(Foto).NUMMER]").empty());
  EXPECT_EQ(Read("[Qz.BILD(Foto).L\xD6SCHEN]"), TruthText(true));
  ExpectReads({
      {"[Qz.BILD(Foto).NUMMER]", ""},
      {"[Qz.BILD(Foto).L\xD6SCHEN]", ""},
      {"[Qz.BILD(Keine).TYP]", ""},
  });
}

TEST_F(PictureCategory, NothingLoadedOrAnUnknownKeyGivesEmptyText) {
  Scratch().TempPic.picture = Picture();
  ExpectReads({
      {"[Qz.BILD.BREITE " + File("fehlt.bmp") + "]", ""},
      {"[Qz.BILD.XYZ " + File("bild.png") + "]", ""},
  });
  // The unknown key still loaded the picture.
  EXPECT_EQ(Scratch().TempPic.picture.Size(), QSize(37, 211));
}

TEST_F(PictureCategory, Base64TextGivesThePictureBack) {
  const std::string serial = Read("[Qz.BILD.INBASE64 " + File("bild.png") + "]");
  ASSERT_FALSE(serial.empty());
  ExpectReads({
      {"[Qz.BILD.BREITEPIXEL %AUSBASE64(" + serial + ")%]", "37"},
      {"[Qz.BILD.H\xD6HEPIXEL %AUSBASE64(" + serial + ")%]", "211"},
  });
}

}  // namespace
}  // namespace qz::test
