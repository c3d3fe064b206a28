// The proportional re-layout of a script window's elements on the offscreen
// platform: each "AutoResizeTyp" flag (and flags together) on a window widened
// from 100 to 150 mm, made twice as wide, and twice its size; new elements,
// minimised and empty windows.
#include <gtest/gtest.h>

#include <string>

#include "support/view_fixture.h"
#include "windows/view/extra_ctl_props.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

// Window sizes are whole pixels: about a quarter millimetre at 96 dpi.
constexpr double kResizerPixelMm = 0.3;

class FormResizer : public ViewFixture {
 protected:
  static void SizeTo(F_View& view, double width, double height) {
    view.Form().SetInnerMm(width, height);
    Pump();
  }
  // A shown 100 x 80 mm window with one element at 10, 10, 20 x 10 mm and the
  // re-layout on, its layout recorded at that size.
  static Control& Prepare(F_View& view, const std::string& flags) {
    Control* element = view.Form().Load(ControlKind::kButton);
    element->SetTag("Knopf\xFF" "B");
    element->SetVisible(true);
    element->SetGeometry({10, 10, 20, 10});
    if (!flags.empty()) SetExtraCtlProp(&view, "Knopf", "AutoResizeTyp", flags);
    view.SetAutoResize(true);
    SizeTo(view, 100, 80);
    return *element;
  }
  static void ExpectAt(const Control& element, const QRectF& mm, const std::string& what) {
    const QRectF g = element.Geometry();
    EXPECT_NEAR(g.x(), mm.x(), kResizerPixelMm) << what;
    EXPECT_NEAR(g.y(), mm.y(), kResizerPixelMm) << what;
    EXPECT_NEAR(g.width(), mm.width(), kResizerPixelMm) << what;
    EXPECT_NEAR(g.height(), mm.height(), kResizerPixelMm) << what;
  }
};

struct FlagCase {
  std::string flags;
  double width;
  double height;
  QRectF expected;
  // At the recorded size; a centred element is centred there too.
  QRectF base = {10, 10, 20, 10};
};

TEST_F(FormResizer, EachFlagOnAWidenedOrEnlargedWindow) {
  const FlagCase cases[] = {
      {"", 150, 80, {15, 10, 30, 10}},
      {"", 200, 160, {20, 20, 40, 20}},
      {"1", 150, 80, {10, 10, 30, 10}},
      {"2", 200, 160, {20, 10, 40, 20}},
      {"4", 150, 80, {15, 10, 20, 10}},
      {"8", 200, 160, {20, 20, 40, 10}},
      {"16", 200, 80, {20, 10, 20, 10}},
      {"16", 200, 160, {20, 20, 40, 20}},
      {"16", 100, 160, {10, 20, 20, 10}},
      {"32", 150, 80, {50, 10, 30, 10}},
      {"64", 200, 160, {20, 80, 40, 20}},
      {"128", 200, 160, {80, 70, 40, 20}, {40, 35, 20, 10}},
      {"129", 150, 80, {10, 35, 30, 10}, {10, 35, 20, 10}},
      {"130", 150, 80, {60, 10, 30, 10}, {40, 10, 20, 10}},
      {"36", 150, 80, {60, 10, 20, 10}},
      {"10", 200, 160, {20, 10, 40, 10}},
      {"abc", 150, 80, {15, 10, 30, 10}},
  };
  for (const FlagCase& c : cases) {
    auto view = NewView("Haupt");
    Control& element = Prepare(*view, c.flags);
    ExpectAt(element, c.base, "recorded " + c.flags);
    SizeTo(*view, c.width, c.height);
    ExpectAt(element, c.expected, "flags " + c.flags + " at " + std::to_string(c.width));
    // Back to the recorded size, the recorded layout returns.
    SizeTo(*view, 100, 80);
    ExpectAt(element, c.base, "restored " + c.flags);
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(FormResizer, OffChangesNothingAndSwitchingOnTakesTheCurrentLayout) {
  auto view = NewView("Haupt");
  EXPECT_FALSE(view->AutoResize());
  Control& element = Prepare(*view, "");
  view->SetAutoResize(false);
  SizeTo(*view, 150, 80);
  ExpectAt(element, {10, 10, 20, 10}, "off");
  view->SetAutoResize(true);
  SizeTo(*view, 120, 80);
  ExpectAt(element, {10, 10, 20, 10}, "first resize after switching on");
  SizeTo(*view, 240, 80);
  ExpectAt(element, {20, 10, 40, 10}, "second resize");
}

TEST_F(FormResizer, ANewElementMakesTheNextResizeTheNewBase) {
  auto view = NewView("Haupt");
  Control& element = Prepare(*view, "");
  Control* added = view->Form().Load(ControlKind::kLabel);
  added->SetTag("Neu");
  added->SetGeometry({5, 5, 10, 5});
  SizeTo(*view, 150, 80);
  ExpectAt(element, {10, 10, 20, 10}, "resize after adding");
  ExpectAt(*added, {5, 5, 10, 5}, "added element");
  SizeTo(*view, 300, 160);
  ExpectAt(element, {20, 20, 40, 20}, "next resize");
  ExpectAt(*added, {10, 10, 20, 10}, "added element scaled");
  view->Form().Unload(*added);
  SizeTo(*view, 150, 80);
  ExpectAt(element, {20, 20, 40, 20}, "resize after removing");
}

TEST_F(FormResizer, MinimisedAndEmptyWindowsMoveNothing) {
  auto view = NewView("Haupt");
  Control& element = Prepare(*view, "");
  view->Form().Widget()->showMinimized();
  Pump();
  view->cFormResizer.ResizeForm();
  ExpectAt(element, {10, 10, 20, 10}, "minimised");
  view->Form().Widget()->showNormal();
  Pump();

  // A window squeezed to nothing lays its elements out at (almost) nothing and
  // back again; a layout recorded without an inner size moves nothing.
  view->Form().Widget()->setMinimumSize(0, 0);
  view->Form().Widget()->resize(0, 0);
  Pump();
  EXPECT_LE(element.Geometry().width(), 1);
  SizeTo(*view, 100, 80);
  ExpectAt(element, {10, 10, 20, 10}, "restored");
  view->Form().Widget()->setMinimumSize(0, 0);
  view->Form().Widget()->resize(0, 0);
  Pump();
  if (view->ScaleWidth() == 0) {
    view->cFormResizer.Initialize(*view);
    element.SetGeometry({10, 10, 20, 10});
    SizeTo(*view, 100, 80);
    ExpectAt(element, {10, 10, 20, 10}, "recorded at zero size");
  }
}

}  // namespace
}  // namespace qz::test
