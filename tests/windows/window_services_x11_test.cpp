// The window services on a real X server with a window manager (openbox):
// topmost and "no taskbar button" are EWMH states of the real window that come
// and go without moving or re-creating it and survive hiding; the opacity is
// _NET_WM_WINDOW_OPACITY; the frame margins are the window manager's frame
// extents; a window that moves by its surface follows a drag that xdotool makes
// on its client area. A half-transparent, colour-keyed window is photographed
// beside the test binary (window_services_keyed.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "support/x11_input.h"
#include "support/x11_window_info.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/state/window_services.h"

namespace qz::test {
namespace {

using forms::Form;

const char* const kAbove = "_NET_WM_STATE_ABOVE";
const char* const kSkipTaskbar = "_NET_WM_STATE_SKIP_TASKBAR";

bool HasState(const F_View& view, const char* state) {
  const std::vector<std::string> states = X11NetWmStates(view.Handle());
  return std::find(states.begin(), states.end(), state) != states.end();
}

QPoint ScreenPlace(const F_View& view) {
  const std::optional<X11WindowInfo> info = QueryX11Window(view.Handle());
  return info ? QPoint(info->screenX, info->screenY) : QPoint(-1, -1);
}

QString ViewId(const F_View& view) { return QString::number(view.Handle()); }

class WindowServicesX11 : public ViewFixture {
 protected:
  // A titled window at a known place, shown and framed by the window manager.
  std::shared_ptr<F_View> FramedWindow(const std::string& tag) {
    EXPECT_TRUE(PumpUntil(X11WindowManagerRunning));
    auto view = NewView(tag, false);
    Form& form = view->Form();
    form.SetCaption("Dienste");
    form.SetOuterTwips({forms::PxToTwipsX(200), forms::PxToTwipsY(150), forms::PxToTwipsX(320),
                        forms::PxToTwipsY(240)});
    form.Show();
    const F_View* shown = view.get();
    EXPECT_TRUE(PumpUntil([shown] { return X11FrameExtents(shown->Handle()).has_value(); }));
    PumpFor(std::chrono::milliseconds(300));
    return view;
  }
};

TEST_F(WindowServicesX11, TopmostAndTaskbarAreStatesOfTheUntouchedWindow) {
  ASSERT_TRUE(kQtOnX11);
  auto view = FramedWindow("Oben");
  Form& form = view->Form();
  const int64_t id = view->Handle();
  const QPoint place = ScreenPlace(*view);
  const F_View* v = view.get();

  forms::SetTopmost(form, true);
  EXPECT_TRUE(PumpUntil([v] { return HasState(*v, kAbove); }));
  forms::SetShowInTaskbar(form, false);
  EXPECT_TRUE(PumpUntil([v] { return HasState(*v, kSkipTaskbar); }));
  EXPECT_TRUE(HasState(*view, kAbove));

  // Hidden and shown again, the window keeps both states.
  form.Hide();
  PumpFor(std::chrono::milliseconds(200));
  form.Show();
  EXPECT_TRUE(PumpUntil([v] { return HasState(*v, kAbove) && HasState(*v, kSkipTaskbar); }));

  forms::SetTopmost(form, false);
  EXPECT_TRUE(PumpUntil([v] { return !HasState(*v, kAbove); }));
  forms::SetShowInTaskbar(form, true);
  EXPECT_TRUE(PumpUntil([v] { return !HasState(*v, kSkipTaskbar); }));

  PumpFor(std::chrono::milliseconds(200));
  EXPECT_EQ(view->Handle(), id);
  EXPECT_EQ(ScreenPlace(*view), place);
}

TEST_F(WindowServicesX11, TopmostBeforeTheFirstShowArrivesWithTheWindow) {
  ASSERT_TRUE(PumpUntil(X11WindowManagerRunning));
  auto view = NewView("Vorher", false);
  forms::SetTopmost(view->Form(), true);
  forms::SetShowInTaskbar(view->Form(), false);
  view->Form().Show();
  const F_View* v = view.get();
  EXPECT_TRUE(PumpUntil([v] { return HasState(*v, kAbove) && HasState(*v, kSkipTaskbar); }));
}

TEST_F(WindowServicesX11, OpacityIsTheWindowsOpacityProperty) {
  auto view = FramedWindow("Glas");
  const F_View* v = view.get();
  forms::SetWindowTransparency(view->Form(), 50, -1);
  ASSERT_TRUE(PumpUntil([v] { return X11WindowOpacity(v->Handle()).has_value(); }));
  EXPECT_EQ(*X11WindowOpacity(view->Handle()), 0xFFFFFFFFu / 255 * 128);

  forms::SetWindowTransparency(view->Form(), 0, -1);
  EXPECT_TRUE(PumpUntil([v] {
    const std::optional<uint32_t> opacity = X11WindowOpacity(v->Handle());
    return !opacity || *opacity == 0xFFFFFFFFu;
  }));
}

TEST_F(WindowServicesX11, FrameMarginsAreTheFrameExtents) {
  auto view = FramedWindow("Rahmen");
  const std::optional<std::array<int, 4>> extents = X11FrameExtents(view->Handle());
  ASSERT_TRUE(extents);
  const QMargins frame = view->Form().FrameMargins();
  EXPECT_EQ(frame, QMargins((*extents)[0], (*extents)[2], (*extents)[1], (*extents)[3]));
  EXPECT_GT(frame.top(), 0);  // openbox draws a title bar
  const QWidget* window = view->Form().Widget();
  EXPECT_DOUBLE_EQ(view->Form().OuterTwips().width(),
                   forms::PxToTwipsX(window->width() + frame.left() + frame.right()));
  EXPECT_DOUBLE_EQ(view->Form().OuterTwips().height(),
                   forms::PxToTwipsY(window->height() + frame.top() + frame.bottom()));
}

TEST_F(WindowServicesX11, MoveDirectDragsTheWindowByItsSurface) {
  auto view = FramedWindow("Ziehen");
  view->MoveDirect = true;
  const QPoint before = ScreenPlace(*view);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", ViewId(*view), "60", "60"}));
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  PumpFor(std::chrono::milliseconds(200));
  for (int step = 1; step <= 4; ++step) {
    ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "20", "15"}));
    PumpFor(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  const F_View* v = view.get();
  EXPECT_TRUE(PumpUntil([v, before] { return ScreenPlace(*v) == before + QPoint(80, 60); }))
      << "from " << before.x() << "," << before.y() << " to " << ScreenPlace(*view).x() << ","
      << ScreenPlace(*view).y();

  // Without MoveDirect the same drag leaves the window where it is.
  view->MoveDirect = false;
  const QPoint still = ScreenPlace(*view);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", ViewId(*view), "60", "60"}));
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "40", "30"}));
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EQ(ScreenPlace(*view), still);
}

TEST_F(WindowServicesX11, KeyedHalfTransparentWindowIsPhotographed) {
  // A green window behind shows through where the key cuts.
  auto behind = FramedWindow("Hinten");
  {
    QWidget* back = behind->Form().Widget();
    QPainter(&behind->Form().Widget()->Image()).fillRect(back->rect(), Qt::green);
    back->update();
  }
  auto view = FramedWindow("Foto");
  Form& form = view->Form();
  QWidget* window = form.Widget();
  {
    QPainter painter(&form.Widget()->Image());
    painter.fillRect(QRect(0, 0, window->width() / 2, window->height()), Qt::red);
    painter.fillRect(QRect(window->width() / 2, 0, window->width() - window->width() / 2,
                           window->height()),
                     Qt::blue);
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(QRect(window->width() / 2 + 20, 40, 100, 100));
  }
  window->update();
  forms::SetWindowTransparency(form, 50, 0x0000FF);  // red is the key
  PumpFor(std::chrono::milliseconds(500));
  EXPECT_FALSE(window->mask().contains(QPoint(10, 10)));
  EXPECT_TRUE(window->mask().contains(QPoint(window->width() - 10, 10)));

  const QRect frame = window->frameGeometry();
  const QPixmap shot =
      window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("window_services_keyed.png");
  ASSERT_TRUE(shot.save(path, "PNG"));
  std::printf("screenshot: %s\n", qPrintable(path));
  // The keyed half shows the window behind, not red.
  const QImage image = shot.toImage();
  const QPoint keyed = window->mapToGlobal(QPoint(10, 10)) - frame.topLeft();
  const QPoint kept = window->mapToGlobal(QPoint(window->width() - 10, 10)) - frame.topLeft();
  EXPECT_EQ(image.pixelColor(keyed), QColor(Qt::green));
  EXPECT_EQ(image.pixelColor(kept), QColor(Qt::blue));
}

}  // namespace
}  // namespace qz::test
