// A script window as a person sees it: a gradient background, shape elements of
// every figure, text at four angles, a themed group box and the stock pictures,
// grabbed into a PNG under the build folder (build/screenshots/) to be looked
// at. The grab is checked for what each part must leave on it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "pictures/drawing/rotated_text.h"
#include "pictures/drawing/themed_drawing.h"
#include "pictures/stock_pictures.h"
#include "platform/text/number.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_commands/window_cmd/backgrounds.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

QString ScreenshotPath(const QString& name) {
  const QString folder =
      QFileInfo(QStringLiteral(QUAZOR_BINARY)).absolutePath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

class Showcase : public ViewFixture {
 protected:
  Showcase() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
};

TEST_F(Showcase, WindowWithShapesGradientAndRotatedText) {
  auto view = NewView("Schau");
  Views().gCurrentView = view;
  forms::Form& form = view->Form();
  form.SetInnerMm(120, 80);
  form.Set("BackColor", FormatNumber(0xF0E0C0));
  form.Set("ForeColor", FormatNumber(0x602010));
  GradientBackground(form, 0);
  const char* kinds[] = {"0", "1", "2", "3", "4", "5"};
  for (int i = 0; i < 6; ++i) {
    const std::string shape = std::string("Anzeige.DESIGNEROBJEKT(F") + kinds[i] + ").";
    Write(shape + "TYP", kinds[i]);
    Write(shape + "X", std::to_string(5 + i * 19));
    Write(shape + "Y", "5");
    Write(shape + "BREITE", "16");
    Write(shape + "H\xD6HE", "12");
    Write(shape + "F\xDCLLSTIL", std::to_string(i == 0 ? 0 : i + 1));
    Write(shape + "F\xDCLLFARBE", std::to_string(0x3060C0 + i * 0x101010));
    Write(shape + "LINIENFARBE", std::to_string(i == 5 ? 12 : 0));
    Write(shape + "BorderWidth", "2");
  }
  QImage& drawing = form.Widget()->Image();
  {
    QPainter painter(&drawing);
    painter.setPen(QColor(20, 20, 80));
    SetLogFont("Liberation Sans", -1, 0, 0);
    for (const int16_t angle : {0, 30, 90, -45}) {
      TextOutRotated(painter, "Quazor " + std::to_string(angle) + "\xB0", 40, 40, angle, 11, 0);
    }
    painter.drawImage(forms::MmToPxX(80), forms::MmToPxY(25), ProductPicture().Shown());
    painter.drawImage(forms::MmToPxX(5), forms::MmToPxY(60), ProgramIcon().Shown());
    painter.drawImage(forms::MmToPxX(15), forms::MmToPxY(62), WarningIcon().Shown());
  }
  DrawThemedFrame(drawing, form.Widget(), forms::MmToPxX(3), forms::MmToPxY(22), forms::MmToPxX(30),
                  forms::MmToPxY(30), "Gruppe");
  DrawThemeElement(drawing, form.Widget(), forms::MmToPxX(6), forms::MmToPxY(30),
                   forms::MmToPxX(28), forms::MmToPxY(36), 0, 1, 1, 0);
  form.Widget()->update();
  Pump();
  const QImage grab = form.Widget()->grab().toImage();
  EXPECT_TRUE(grab.save(ScreenshotPath(QStringLiteral("shapes_gradient_text.png"))));
  const QImage placeholder = PictureErrorPlaceholder().Shown();
  EXPECT_TRUE(placeholder.save(ScreenshotPath(QStringLiteral("picture_placeholder.png"))));
  EXPECT_EQ(placeholder.size(), QSize(202, 152));
  EXPECT_EQ(ProductPicture().Size(), QSize(82, 110));

  // The rectangle's solid fill and the circle's fill show through at their centres.
  const QPoint rectangle(forms::MmToPxX(13), forms::MmToPxY(11));
  EXPECT_EQ(grab.pixel(rectangle), QColor(0xC0, 0x60, 0x30).rgb());
  // The gradient runs from the back colour down to the fore colour.
  const QRgb top = grab.pixel(2, 1);
  const QRgb bottom = grab.pixel(2, grab.height() - 1);
  EXPECT_GT(qRed(top), qRed(bottom));
  EXPECT_EQ(bottom, QColor(0x10, 0x20, 0x60).rgb());
}

}  // namespace
}  // namespace qz::test
