// Pictures named by script windows and their elements: the window pseudo-picture
// with and without an element, "window.element" names that make the window
// current, the whole tag compared, keep with a picture already loaded, and the
// placeholder of image-error mode 1 saved for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "picture_sources/picture_names.h"
#include "picture_sources/register_picture_sources.h"
#include "support/view_fixture.h"
#include "windows/forms/surface.h"
#include "windows/service/service_window.h"

namespace qz::test {
namespace {

class PictureElements : public ViewFixture {
 protected:
  PictureElements() { UnloadServiceWindow(); }
  ~PictureElements() override { UnloadServiceWindow(); }

  static forms::Control& Element(F_View& view, forms::ControlKind kind, const std::string& tag,
                                 QRgb colour) {
    forms::Control* control = view.Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(QRectF(0, 0, 10, 10));
    control->SetVisible(true);
    control->GetSurface()->Image().fill(colour);
    return *control;
  }
  static QRgb Colour() {
    return ServiceWindow().TempPic.picture.Shown().pixel(1, 1) | 0xFF000000;
  }
  static bool Load(const std::string& name, bool keep = false) {
    return LoadPictureByName(name, -1, keep);
  }
};

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

TEST_F(PictureElements, WindowsAndElementsGiveWhatTheyShow) {
  std::shared_ptr<F_View> main = NewView("Haupt");
  Element(*main, forms::ControlKind::kImage, "BILD1", kRed);
  Element(*main, forms::ControlKind::kPicture, "Tafel", kBlue);
  Element(*main, forms::ControlKind::kImage, "BILD2\xFFX", kGreen);
  main->Form().Widget()->Image().fill(kGreen);
  std::shared_ptr<F_View> other = NewView("Neben");
  Views().gCurrentView = other;
  Pump();

  const std::vector<std::pair<const char*, QRgb>> cases = {
      {"%ANZEIGE(haupt).ELEMENT(bild1)%", kRed},
      {"%ANZEIGE(HAUPT).ELEMENT(TAFEL)%", kBlue},
      {"%ANZEIGE(Haupt)%", kGreen},
  };
  for (const auto& [name, colour] : cases) {
    ASSERT_TRUE(Load(name)) << name;
    EXPECT_EQ(Colour(), colour) << name;
  }
  EXPECT_EQ(Views().gCurrentView, other);
  EXPECT_FALSE(Load("%ANZEIGE(Fehlt)%"));
  EXPECT_FALSE(Load("%ANZEIGE()%"));
  EXPECT_FALSE(Load("BILD1"));

  // "window.element" makes the window current for good.
  ASSERT_TRUE(Load("Haupt.Bild1"));
  EXPECT_EQ(Colour(), kRed);
  EXPECT_EQ(Views().gCurrentView, main);
  ASSERT_TRUE(Load("%TAFEL%"));
  EXPECT_EQ(Colour(), kBlue);
  ASSERT_TRUE(Load("%ANZEIGE%"));
  EXPECT_EQ(Colour(), kGreen);
  // The whole tag counts: the ID alone does not find an element with options.
  EXPECT_FALSE(Load("BILD2"));
  ASSERT_TRUE(Load("BILD2\xFFX"));
  EXPECT_EQ(Colour(), kGreen);
}

TEST_F(PictureElements, KeepLooksOnlyAmongTheImagesWhileAPictureIsThere) {
  std::shared_ptr<F_View> main = NewView("Haupt");
  Element(*main, forms::ControlKind::kImage, "BILD", kRed);
  Element(*main, forms::ControlKind::kPicture, "TAFEL", kBlue);
  Pump();
  ASSERT_TRUE(Load("%QZ4%"));
  const QImage product = ServiceWindow().TempPic.picture.Shown();
  ASSERT_TRUE(Load("TAFEL", true));
  EXPECT_EQ(ServiceWindow().TempPic.picture.Shown(), product);
  ASSERT_TRUE(Load("BILD", true));
  EXPECT_EQ(Colour(), kRed);
}

TEST_F(PictureElements, PictureVariablesLoadThroughTheNamesAndBack) {
  RegisterPictureSources();
  clVarContext& variables = *CurrentScript().Variables;
  ASSERT_TRUE(variables.SetImgVar("Foto", "%QZ4%"));
  ASSERT_TRUE(Load("%BILD(foto)%"));
  EXPECT_EQ(ServiceWindow().TempPic.picture.Size(), QSize(82, 110));
  EXPECT_FALSE(Load("%BILD(fehlt)%"));
  EXPECT_FALSE(variables.SetImgVar("Weg", "fehlt.bmp"));
}

TEST_F(PictureElements, ThePlaceholderShowsTheName) {
  StartRun();
  CurrentScript().ImageError = 1;
  ASSERT_TRUE(Load("C:\\Bilder\\fehlt.bmp"));
  const QImage shown = ServiceWindow().TempPic.picture.Shown();
  EXPECT_EQ(shown.size(), QSize(202, 152));
  // Saved beside the program in the build folder, to be looked at.
  const QString file =
      QFileInfo(QUAZOR_BINARY).absoluteDir().absoluteFilePath("picture_error_placeholder.png");
  EXPECT_TRUE(shown.save(file, "PNG"));
}

}  // namespace
}  // namespace qz::test
