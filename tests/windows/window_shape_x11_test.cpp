// A window cut to the shape of a picture on a real X server with a window
// manager: the screen shows the window's drawing inside the picture's kept
// pixels and what lies behind the window where the picture is cut away. The
// screenshot is saved beside the test binary (window_shape.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "window_commands/window_cmd/backgrounds.h"
#include "windows/view/window_shape.h"

namespace qz::test {
namespace {

class WindowShapeX11 : public ViewFixture {};

TEST_F(WindowShapeX11, TheScreenShowsOnlyThePicturesKeptPixels) {
  ASSERT_TRUE(kQtOnX11);
  auto view = NewView("Form", false);
  forms::Form& form = view->Form();
  form.SetStyle(0, 0);
  form.MoveTwips(3000, 3000);
  // A white picture with a blue disc and a bar: white is cut away.
  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::blue);
    painter.drawEllipse(QRect(10, 10, 100, 100));
    painter.fillRect(QRect(100, 50, 55, 20), Qt::blue);
  }
  ScratchBox box{Picture::Bitmap(image), 0xFFFFFF};
  int32_t colour = -1;
  int16_t invert = 0;
  SetWindowShape(*view, box, colour, invert);
  form.Set("BackColor", "255");
  form.Set("ForeColor", "65535");
  GradientBackground(form, 1);
  form.Show();
  QWidget* window = form.Widget();
  ASSERT_TRUE(PumpUntil([window] { return window->isVisible(); }));
  PumpUntil([] { return false; }, std::chrono::milliseconds(500));

  const QRect client(window->mapToGlobal(QPoint(0, 0)), window->size());
  const QPixmap shot =
      window->screen()->grabWindow(0, client.x(), client.y(), client.width(), client.height());
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("window_shape.png");
  ASSERT_TRUE(shot.save(path, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(path));
  const QImage screen = shot.toImage();
  ASSERT_EQ(screen.size(), QSize(160, 120));
  const QImage& drawing = window->grab().toImage();
  for (const QPoint kept : {QPoint(60, 60), QPoint(150, 60), QPoint(20, 60)}) {
    EXPECT_EQ(screen.pixel(kept), drawing.pixel(kept)) << kept.x() << "," << kept.y();
  }
  // Cut away: the root window's colour, not the window's gradient.
  for (const QPoint cut : {QPoint(2, 2), QPoint(150, 110), QPoint(150, 5)}) {
    EXPECT_NE(screen.pixel(cut), drawing.pixel(cut)) << cut.x() << "," << cut.y();
  }
}

}  // namespace
}  // namespace qz::test
