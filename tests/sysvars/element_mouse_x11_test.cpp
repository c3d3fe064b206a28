// The mouse position over an element on a real X server with a window manager:
// xdotool puts the pointer over a button, over the window beside it and outside
// the window, and the element's MAUSX, MAUSXP, MAUSY and MAUSYP are read as a
// script reads them. A screenshot is saved beside the test binary
// (element_mouse.png).
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>

#include "core/expressions/units.h"
#include "platform/text/number.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "window_commands/element_props/element_props.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

class ElementMouseX11 : public ViewFixture {
 protected:
  // Moves the pointer to a point of the window's client area (pixels) and waits
  // until Qt sees it there.
  bool MoveInto(const F_View& view, QPoint client) {
    const QPoint screen = view.Form().Widget()->mapToGlobal(client);
    return MoveTo(screen);
  }
  static bool MoveTo(QPoint screen) {
    return Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())}) &&
           PumpUntil([screen] { return QCursor::pos() == screen; });
  }
};

TEST_F(ElementMouseX11, ThePointerOverTheButtonBesideItAndOutsideTheWindow) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  auto view = NewView("Maus", false);
  Views().gCurrentView = view;
  forms::Form& form = view->Form();
  form.SetCaption("Maus");
  form.SetOuterTwips({3000, 3000, 90 * kTwipsPerMm, 40 * kTwipsPerMm});
  forms::Control* ok = form.Load(forms::ControlKind::kButton);
  ok->SetTag("OK");
  ok->SetGeometry({10, 10, 30, 10});
  ok->Set("Caption", "OK");
  ok->SetVisible(true);
  form.Show();
  QWidget* window = form.Widget();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible() && window->isActiveWindow(); }));
  PumpFor(std::chrono::milliseconds(300));

  // 15 pixels right of and 8 below the button's top left corner.
  const QPoint corner = ok->Widget()->geometry().topLeft();
  ASSERT_TRUE(MoveInto(*view, corner + QPoint(15, 8)));
  const UnitMetrics& units = Units();
  const double mmX = (corner.x() + 15) * units.twipsPerPixelX / kTwipsPerMm - 10;
  const double mmY = (corner.y() + 8) * units.twipsPerPixelY / kTwipsPerMm - 10;
  EXPECT_NEAR(StrToNumber(SubstElementProps(*ok, "MAUSX", "OK")), mmX, 1e-5);
  EXPECT_NEAR(StrToNumber(SubstElementProps(*ok, "mausy", "OK")), mmY, 1e-5);
  EXPECT_EQ(SubstElementProps(*ok, "MAUSXP", "OK"),
            FormatNumber(std::nearbyint(mmX * kTwipsPerMm / units.twipsPerPixelX)));
  EXPECT_EQ(SubstElementProps(*ok, "MAUSYP", "OK"),
            FormatNumber(std::nearbyint(mmY * kTwipsPerMm / units.twipsPerPixelY)));

  PumpFor(std::chrono::milliseconds(200));
  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString png =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("element_mouse.png");
  ASSERT_TRUE(shot.save(png, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(png));

  // Over the window beside the button: no value; outside the window: "0".
  ASSERT_TRUE(MoveInto(*view, {forms::MmToPxX(60), forms::MmToPxY(30)}));
  EXPECT_EQ(SubstElementProps(*ok, "MAUSX", "OK"), "");
  EXPECT_EQ(SubstElementProps(*ok, "MAUSYP", "OK"), "");
  ASSERT_TRUE(MoveTo(frame.bottomRight() + QPoint(40, 40)));
  EXPECT_EQ(SubstElementProps(*ok, "MAUSX", "OK"), "0");
  EXPECT_EQ(SubstElementProps(*ok, "MAUSY", "OK"), "0");
}

}  // namespace
}  // namespace qz::test
