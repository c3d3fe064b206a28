// Window settings written through assignments: the size limits reach the script
// window and its widget at once, the caption and the current window change, and
// "Anzeige(<window>)." acts on the named window.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include "model/script/script_state.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/form_style.h"

namespace qz::test {
namespace {

class WindowSettings : public ViewFixture {
 protected:
  WindowSettings() {
    RegisterSysVars();
    RegisterWindowSysVars();
  }
  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  // The outer size after the window was asked to take this client size.
  static QSize OuterAfterResize(F_View& view, QSize size) {
    view.Form().Widget()->resize(size);
    return view.Form().Widget()->frameGeometry().size();
  }
  static std::shared_ptr<F_View> ResizableView(const std::string& tag) {
    auto view = NewView(tag);
    view->Form().SetStyle(forms::style::kFixedSingle | forms::style::kThickFrame, 0);
    return view;
  }
};

TEST_F(WindowSettings, SizeLimitsReachTheWindowInMillimetres) {
  auto view = ResizableView("W");
  Views().gCurrentView = view;
  Assign("Anzeige.MINDESTBREITE", "40 + 10");
  Assign("Anzeige.MINDESTH\xF6HE", "30");
  Assign("Anzeige.maximalbreite", "120");
  Assign("Anzeige.MAXIMALH\xD6HE$", "80");
  EXPECT_FLOAT_EQ(view->MinWidth, 50);
  EXPECT_FLOAT_EQ(view->MinHeight, 30);
  EXPECT_FLOAT_EQ(view->MaxWidth, 120);
  EXPECT_FLOAT_EQ(view->MaxHeight, 80);
  // The limits hold the outer size of the window, frame included.
  EXPECT_EQ(OuterAfterResize(*view, {1, 1}), QSize(forms::MmToPxX(50), forms::MmToPxY(30)));
  EXPECT_EQ(OuterAfterResize(*view, {5000, 5000}), QSize(forms::MmToPxX(120), forms::MmToPxY(80)));

  Assign("Anzeige.MAXIMALBREITE", "0");
  Assign("Anzeige.MAXIMALH\xD6HE", "-5");
  EXPECT_EQ(view->Form().Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  // A limit beyond the screens holds the window to their extent.
  const QSize screens = view->Form().Widget()->screen()->virtualSize();
  Assign("Anzeige.MINDESTBREITE", "1e30");
  EXPECT_EQ(OuterAfterResize(*view, {1, 1}).width(), screens.width());
  // Beyond a single-precision number: an overflow, and the limit stays.
  Assign("Anzeige.MINDESTBREITE", "1e300");
  EXPECT_FLOAT_EQ(view->MinWidth, 1e30f);
  Assign("Anzeige.MINDESTBREITE", "abc");
  EXPECT_LT(OuterAfterResize(*view, {1, 1}).width(), forms::MmToPxX(50));
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

TEST_F(WindowSettings, NamedWindowBecomesCurrentAndTakesTheSetting) {
  auto first = ResizableView("Eins");
  auto second = ResizableView("Zwei");
  Views().gCurrentView = first;
  Assign("Anzeige(zwei).MINDESTBREITE", "60");
  EXPECT_EQ(Views().gCurrentView, second);
  EXPECT_FLOAT_EQ(second->MinWidth, 60);
  EXPECT_FLOAT_EQ(first->MinWidth, 0);
  Assign("Anzeige.TITEL",
         "Gr\xFC\xDF"
         "e");
  EXPECT_EQ(second->Form().Caption(),
            "Gr\xFC\xDF"
            "e");
  Assign("Anzeige.ID", "eins");
  EXPECT_EQ(Views().gCurrentView, first);
  Assign("Anzeige.ID", "keins");
  EXPECT_EQ(Views().gCurrentView, first);
  Assign("Anzeige.EDITORFENSTER", "1");
  Assign("Anzeige.UNBEKANNT", "1");
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

TEST_F(WindowSettings, WithoutAWindowNothingHappens) {
  Assign("Anzeige.MINDESTBREITE", "50");
  EXPECT_EQ(Views().gCurrentView, nullptr);
  EXPECT_TRUE(CurrentScript().Variables->Vars().empty());
}

}  // namespace
}  // namespace qz::test
