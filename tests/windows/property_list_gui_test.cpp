// Property lists applied to a script window and its elements on the offscreen
// platform, with every value read back through the forms layer or the window's
// extra element properties.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text/number.h"
#include "support/view_fixture.h"
#include "window_commands/element_props/property_list.h"
#include "windows/view/extra_ctl_props.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

// One pixel at 96 dpi.
constexpr double kPixelTwips = 15;

class PropertyList : public ViewFixture {
 protected:
  std::string Read(forms::Form& form, const std::string& name) {
    std::string value;
    EXPECT_EQ(form.Get(name, value), forms::PropResult::kOk) << name;
    return value;
  }
  std::string Read(Control& control, const std::string& name) {
    std::string value;
    EXPECT_EQ(control.Get(name, value), forms::PropResult::kOk) << name;
    return value;
  }
  double Number(forms::Form& form, const std::string& name) {
    return StrToNumber(Read(form, name));
  }
  Control& Element(F_View& view, ControlKind kind, const std::string& id) {
    Control* control = view.Form().Load(kind);
    control->SetTag(id);
    control->SetVisible(true);
    return *control;
  }
};

TEST_F(PropertyList, LengthsOfAWindowBecomeTwipsAndABlankStartsAnotherName) {
  auto view = NewView("Haupt");
  ApplyPropertyList(*view, nullptr, "X=10;Y=20");
  EXPECT_NEAR(Number(view->Form(), "Left"), 10 * 56.692913, kPixelTwips);
  EXPECT_NEAR(Number(view->Form(), "Top"), 20 * 56.692913, kPixelTwips);

  ApplyPropertyList(*view, nullptr, "X=30; Y=40");
  EXPECT_NEAR(Number(view->Form(), "Left"), 30 * 56.692913, kPixelTwips);
  EXPECT_NEAR(Number(view->Form(), "Top"), 20 * 56.692913, kPixelTwips);
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Haupt", " Y"), "40");
}

TEST_F(PropertyList, ParagraphSignsSeparateItemsAndKeepSemicolonsInValues) {
  auto view = NewView("Haupt");
  ApplyPropertyList(*view, nullptr,
                    "Titel=Erste; zweite\xB6"
                    "AUSSENBREITE=80\xB6"
                    "Innenh\xF6he=50");
  EXPECT_EQ(view->Form().Caption(), "Erste; zweite");
  EXPECT_NEAR(Number(view->Form(), "Width"), 80 * 56.692913, kPixelTwips);
  EXPECT_NEAR(view->ScaleHeight(), 50, 0.3);

  ApplyPropertyList(*view, nullptr, "Titel=a;b\r\nBreite=60");
  EXPECT_EQ(view->Form().Caption(), "a;b");
  EXPECT_NEAR(view->ScaleWidth(), 60, 0.3);
}

TEST_F(PropertyList, ColoursNumbersAndTextsOfAnElement) {
  auto view = NewView("Haupt");
  Control& label = Element(*view, ControlKind::kLabel, "Hinweis");
  // An element is placed in millimetres, as the element command places it.
  ApplyPropertyList(*view, &label,
                    "Titel=Hallo;X=10;Y=5;Breite=30;H\xF6he=8;Schriftfarbe=$255;"
                    "Hintergrundfarbe=$65280;Schriftfett=1;Schriftgr\xF6\xDF"
                    "e=12;F\xDCLLSTIL=3;Sichtbar=0");
  EXPECT_EQ(Read(label, "Caption"), "Hallo");
  EXPECT_NEAR(StrToNumber(Read(label, "Left")), 10, 1e-9);
  EXPECT_NEAR(StrToNumber(Read(label, "Top")), 5, 1e-9);
  EXPECT_NEAR(StrToNumber(Read(label, "Width")), 30, 1e-9);
  EXPECT_NEAR(StrToNumber(Read(label, "Height")), 8, 1e-9);
  EXPECT_EQ(Read(label, "ForeColor"), "255");
  EXPECT_EQ(Read(label, "BackColor"), "65280");
  EXPECT_EQ(Read(label, "FontBold"), "-1");
  EXPECT_EQ(Read(label, "FontSize"), "12");
  EXPECT_EQ(Read(label, "Visible"), "0");
  // A label has no fill style: the number is kept as an extra property.
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Hinweis", "FillStyle"), "3");

  Control& field = Element(*view, ControlKind::kText, "Eingabe");
  ApplyPropertyList(*view, &field, "Text=abc\r\nToolTipText=Hilfe; mehr\r\nAktiv=0");
  EXPECT_EQ(Read(field, "Text"), "abc");
  EXPECT_EQ(Read(field, "ToolTipText"), "Hilfe; mehr");
  EXPECT_EQ(Read(field, "Enabled"), "0");
}

TEST_F(PropertyList, BadItemsLeaveTheTargetAsItWasAndDoNotStopTheList) {
  auto view = NewView("Haupt");
  Control& button = Element(*view, ControlKind::kButton, "Ok");
  ApplyPropertyList(*view, &button, "Titel=Vorher;Schriftgr\xF6\xDF" "e=12;Schriftfarbe=$255");
  ApplyPropertyList(*view, &button,
                    "ohne Gleichheitszeichen;Schriftgr\xF6\xDF"
                    "e=-5; Titel=Nachher;Nummer=7;Schriftfarbe=$FFFFFFFF;Breite=-3;"
                    "Tag=Ok\xFFX;=leer");
  EXPECT_EQ(Read(button, "Caption"), "Vorher");
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Ok", " Titel"), "Nachher");
  EXPECT_EQ(Read(button, "FontSize"), "12");
  EXPECT_NE(Read(button, "hWnd"), "7");
  // A colour out of range is black.
  EXPECT_EQ(Read(button, "ForeColor"), "0");
  EXPECT_GE(StrToNumber(Read(button, "Width")), 0);
  EXPECT_EQ(button.Tag(), "Ok\xFFX");
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Ok", ""), "leer");
}

TEST_F(PropertyList, AThousandAndOneItemsAreAppliedInOrder) {
  auto view = NewView("Haupt");
  std::string list;
  for (int i = 0; i <= 1000; ++i) list += "Eigen" + std::to_string(i) + "=" + std::to_string(i) + ";";
  list += "Titel=Ende";
  ApplyPropertyList(*view, nullptr, list);
  EXPECT_EQ(view->colExtraCtlProps.Size(), 1001u);
  EXPECT_EQ(GetExtraCtlProp(view.get(), "Haupt", "Eigen1000"), "1000");
  EXPECT_EQ(view->Form().Caption(), "Ende");
}

}  // namespace
}  // namespace qz::test
