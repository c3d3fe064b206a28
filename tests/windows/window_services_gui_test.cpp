// The window services on the offscreen platform: transparency arithmetic and
// the opacity it gives, the colour key cut out of the window's image and kept in
// step with its size, topmost and taskbar states remembered in the extended
// style word without touching the window, injected frame margins in the outer
// rectangle, and a window's image printed into a PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "pictures/printing/current_printer.h"
#include "platform/system_colors.h"
#include "support/event_pump.h"
#include "support/printing_tests.h"
#include "support/view_fixture.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/state/style_bits.h"
#include "windows/forms/state/window_services.h"

namespace qz::test {
namespace {

using forms::Form;

constexpr int32_t kRed = 0x0000FF;  // as scripts write colours: red + 256 green + 65536 blue
constexpr QSize kClient(100, 60);

class WindowServices : public ViewFixture {
 protected:
  static void SizeClient(Form& form, QSize size) {
    form.SetInnerMm(forms::PxToMmX(size.width()), forms::PxToMmY(size.height()));
  }

  // A shown window of the client size whose left half is painted red and right
  // half blue.
  Form& HalfRedWindow() {
    view_ = NewView("Keyed");
    Form& form = view_->Form();
    SizeClient(form, kClient);
    QPainter painter(&form.Widget()->Image());
    painter.fillRect(QRect(0, 0, 50, 60), Qt::red);
    painter.fillRect(QRect(50, 0, 50, 60), Qt::blue);
    painter.end();
    Pump();
    return form;
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(WindowServices, TransparencyPercentGivesTheOpacity) {
  struct Case {
    int percent;
    int alpha;
  };
  // 127.5 and 178.5 round to the even neighbour; beyond 0..100 the alpha is clamped.
  const Case cases[] = {{0, 255}, {50, 128}, {30, 178}, {100, 0}, {150, 0}, {-5, 255}};
  auto view = NewView("Clear");
  for (const Case& c : cases) {
    EXPECT_EQ(forms::TransparencyAlpha(c.percent), c.alpha) << c.percent;
    forms::SetWindowTransparency(view->Form(), c.percent, -1);
    EXPECT_EQ(forms::WindowAlpha(view->Form()), c.alpha) << c.percent;
    EXPECT_DOUBLE_EQ(view->Form().Widget()->windowOpacity(), c.alpha / 255.0) << c.percent;
  }
}

TEST_F(WindowServices, ColourKeyCutsExactlyThePixelsOfThatColour) {
  Form& form = HalfRedWindow();
  forms::SetWindowTransparency(form, 0, kRed);
  EXPECT_EQ(form.Widget()->mask(), QRegion(50, 0, 50, 60));
  EXPECT_EQ(forms::WindowAlpha(form), 255);

  // A key that matches no pixel keeps everything.
  forms::SetWindowTransparency(form, 0, 0x00FF00);
  EXPECT_EQ(form.Widget()->mask(), QRegion(QRect(QPoint(0, 0), kClient)));

  // No key and full opacity: the window is whole again.
  forms::SetWindowTransparency(form, 0, -1);
  EXPECT_TRUE(form.Widget()->mask().isEmpty());
}

TEST_F(WindowServices, ColourKeyFollowsTheWindowSizeAndMeetsTheShape) {
  Form& form = HalfRedWindow();
  forms::SetWindowTransparency(form, 20, kRed);
  // The window grows: the new area (not red) stays, the red half stays cut.
  SizeClient(form, QSize(160, 60));
  ASSERT_TRUE(PumpUntil([&form] { return form.Widget()->mask().boundingRect().width() == 110; }));
  EXPECT_EQ(form.Widget()->mask(), QRegion(50, 0, 110, 60));
  // A shape (given in window coordinates) and the key together: the window
  // shows what both keep.
  const QPoint client(form.FrameMargins().left(), form.FrameMargins().top());
  form.SetRegion(QRegion(0, 0, 80, 30).translated(client));
  EXPECT_EQ(form.Widget()->mask(), QRegion(50, 0, 30, 30));
  // A key that cuts all there is leaves nothing to see, not the whole window.
  form.SetRegion(QRegion(0, 0, 40, 30).translated(client));
  EXPECT_FALSE(form.Widget()->mask().isEmpty());
  EXPECT_FALSE(form.Widget()->mask().intersects(QRect(0, 0, 160, 60)));
}

TEST_F(WindowServices, ColourKeyFollowsDrawingsAndElements) {
  Form& form = HalfRedWindow();
  forms::SetWindowTransparency(form, 0, kRed);
  // A drawing in the key colour on the blue half is cut as well.
  {
    QPainter painter(&form.Widget()->Image());
    painter.fillRect(QRect(80, 0, 20, 10), Qt::red);
  }
  form.Widget()->update();
  ASSERT_TRUE(PumpUntil([&form] { return !form.Widget()->mask().contains(QPoint(90, 5)); }));
  EXPECT_TRUE(form.Widget()->mask().contains(QPoint(60, 30)));

  // An element placed on the cut half after the key was set is seen.
  forms::Control* button = form.Load(forms::ControlKind::kButton);
  ASSERT_NE(button, nullptr);
  button->Widget()->setGeometry(10, 20, 30, 20);
  button->SetVisible(true);
  EXPECT_TRUE(PumpUntil([&form] { return form.Widget()->mask().contains(QPoint(25, 30)); }));
  EXPECT_FALSE(form.Widget()->mask().contains(QPoint(5, 5)));
}

TEST_F(WindowServices, SystemColourKeysAreTranslated) {
  EXPECT_EQ(forms::ResolvedColourKey(static_cast<int32_t>(0x80000005u)), GetSysColor(5));
  EXPECT_EQ(forms::ResolvedColourKey(0x123456), 0x123456);
}

TEST_F(WindowServices, TopmostAndTaskbarAreRememberedWithoutTouchingTheWindow) {
  auto view = NewView("States");
  Form& form = view->Form();
  QWidget* widget = form.Widget();
  const QWindow* native = widget->windowHandle();
  const Qt::WindowFlags flags = widget->windowFlags();
  const QPoint place = widget->pos();

  EXPECT_FALSE(forms::IsTopmost(form));
  EXPECT_TRUE(forms::ShowsInTaskbar(form));
  forms::SetTopmost(form, true);
  forms::SetShowInTaskbar(form, false);
  EXPECT_TRUE(forms::IsTopmost(form));
  EXPECT_FALSE(forms::ShowsInTaskbar(form));
  EXPECT_EQ(form.ExStyle() & (forms::style::kExTopmost | forms::style::kExAppWindow),
            forms::style::kExTopmost);

  forms::SetTopmost(form, false);
  forms::SetShowInTaskbar(form, true);
  EXPECT_FALSE(forms::IsTopmost(form));
  EXPECT_TRUE(forms::ShowsInTaskbar(form));
  EXPECT_EQ(form.ExStyle() & (forms::style::kExTopmost | forms::style::kExAppWindow),
            forms::style::kExAppWindow);

  // The style word is the same state: writing its bits changes the service's answer.
  forms::SetWindowStyleBits(form.Handle(), forms::style::kExTopmost, 0, true);
  forms::SetWindowStyleBits(form.Handle(), -static_cast<int32_t>(forms::style::kExAppWindow), 0,
                            true);
  EXPECT_TRUE(forms::IsTopmost(form));
  EXPECT_FALSE(forms::ShowsInTaskbar(form));

  EXPECT_EQ(widget->windowHandle(), native);
  EXPECT_EQ(widget->windowFlags(), flags);
  EXPECT_EQ(widget->pos(), place);
  EXPECT_TRUE(widget->isVisible());
}

TEST_F(WindowServices, InjectedFrameMarginsReachTheOuterRectangle) {
  auto view = NewView("Framed");
  Form& form = view->Form();
  SizeClient(form, QSize(200, 100));
  const QMargins frame(4, 24, 5, 6);
  forms::SetInjectedFrameMargins(form, frame);
  EXPECT_EQ(form.FrameMargins(), frame);
  const QRectF outer = form.OuterTwips();
  EXPECT_DOUBLE_EQ(outer.width(), forms::PxToTwipsX(209));
  EXPECT_DOUBLE_EQ(outer.height(), forms::PxToTwipsY(130));

  // Placing the outer rectangle puts the client area inside the frame.
  const QRectF wanted(forms::PxToTwipsX(300), forms::PxToTwipsY(200), forms::PxToTwipsX(309),
                      forms::PxToTwipsY(230));
  form.SetOuterTwips(wanted);
  EXPECT_EQ(form.Widget()->geometry(), QRect(304, 224, 300, 200));
  EXPECT_EQ(form.OuterTwips(), wanted);

  forms::SetInjectedFrameMargins(form, std::nullopt);
  EXPECT_NE(form.FrameMargins(), frame);
}

TEST_F(WindowServices, PrintsTheWindowImageOnOnePage) {
  SKIP_PRINTING_IN_SANITIZED_BUILD();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath("window.pdf");
  SetPrinterOutputFile(pdf);
  Form& form = HalfRedWindow();
  EXPECT_TRUE(forms::PrintFormImage(form));
  SetPrinterOutputFile({});

  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));
}

TEST_F(WindowServices, WithoutAPrinterNothingIsPrinted) {
  SKIP_PRINTING_IN_SANITIZED_BUILD();
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  SetPrinterOutputFile({});
  EXPECT_EQ(CurrentPrinter(), nullptr);
  EXPECT_FALSE(forms::PrintFormImage(HalfRedWindow()));
}

}  // namespace
}  // namespace qz::test
