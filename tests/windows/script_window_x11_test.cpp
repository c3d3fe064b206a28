// A script window on a real X server with a window manager: its caption and
// size as X11 reports them, and a screenshot saved under the build folder
// (script_window.png) for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "core/expressions/units.h"
#include "support/view_fixture.h"
#include "support/x11_window_info.h"
#include "windows/forms/form_units.h"

namespace qz::test {
namespace {

const bool kQtOnX11 = [] { return setenv("QT_QPA_PLATFORM", "xcb", 1) == 0; }();

bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents();
    QThread::msleep(5);
  }
  return true;
}

class ScriptWindowX11 : public ViewFixture {};

TEST_F(ScriptWindowX11, ShowsItsCaptionAndSizeAndIsPhotographed) {
  ASSERT_TRUE(kQtOnX11);
  ASSERT_EQ(QApplication::platformName(), "xcb");
  auto view = NewView("Haupt", false);
  forms::Form& form = view->Form();
  form.SetCaption(
      "Gr\xFC\xDF"
      "e aus Quazor");
  form.SetOuterTwips({1500, 1500, 120 * kTwipsPerMm, 80 * kTwipsPerMm});
  forms::Control* button = form.Load(forms::ControlKind::kButton);
  button->SetGeometry({10, 10, 40, 10});
  button->Set("Caption", "OK");
  button->SetVisible(true);
  forms::Control* text = form.Load(forms::ControlKind::kText);
  text->SetGeometry({10, 25, 80, 10});
  text->Set("Text", "\xC4nderung m\xF6glich");
  text->SetVisible(true);
  forms::Control* box = form.Load(forms::ControlKind::kPicture);
  box->SetTag(
      "Rahmen\xFF"
      "FAuswahl");
  box->SetVisible(true);
  box->SetGeometry({10, 40, 80, 30});
  form.Show();
  QWidget* window = form.Widget();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible() && window->isActiveWindow(); }));
  // Give the window manager time to frame and the widgets time to paint.
  PumpUntil([] { return false; });

  const std::optional<X11WindowInfo> info = QueryX11Window(view->Handle());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, forms::MmToPxX(view->ScaleWidth()));
  EXPECT_EQ(info->height, forms::MmToPxY(view->ScaleHeight()));
  EXPECT_EQ(info->width, window->width());
  EXPECT_EQ(info->height, window->height());
  EXPECT_EQ(info->title,
            "Gr\xC3\xBC\xC3\x9F"
            "e aus Quazor");

  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString path = QDir::current().absoluteFilePath("script_window.png");
  ASSERT_TRUE(shot.save(path, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(path));
  const QImage image = shot.toImage();
  EXPECT_EQ(image.size(), frame.size());
}

}  // namespace
}  // namespace qz::test
