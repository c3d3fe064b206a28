// References to the values of a script window and of the elements on it, read
// through a real script run: the window and one element of each kind are made
// through the forms layer, a ".QZ4" file traces every reference, and its end box
// shows what the references gave.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QPlainTextEdit>
#include <string>
#include <utility>
#include <vector>

#include "core/expressions/units.h"
#include "core/run/run_loop.h"
#include "core/run/script_loading.h"
#include "core/state/mouse_button.h"
#include "core/substitution/substitution.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "program/register_all.h"
#include "support/script_files.h"
#include "support/script_lines.h"
#include "support/view_fixture.h"
#include "windows/forms/form_units.h"
#include "windows/forms/state/window_services.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

using forms::ControlKind;

// A reference and the value it gives (UTF-8, as the end box shows it).
using Case = std::pair<std::string, std::string>;

class WindowValuesScript : public ViewFixture {
 protected:
  WindowValuesScript() {
    RegisterAll();
    view_ = NewView("Haupt");
    view_->Form().SetCaption("Fixture");
    view_->Form().SetInnerMm(120, 90);
    view_->Form().MoveTwips(1500, 3000);
    Views().gCurrentView = view_;
    AddElements();
  }

  forms::Control& Add(ControlKind kind, const std::string& tag, const QRectF& mm) {
    forms::Control* control = view_->Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return *control;
  }

  // One element of each kind, some of the same ID in two kinds, an image with a
  // picture of 40 x 20 pixels and one without.
  void AddElements() {
    Add(ControlKind::kButton, "OK", {10, 10, 20, 8}).Set("Caption", "Okay");
    auto& toggle = Add(ControlKind::kButton, "Schalter", {10, 20, 20, 8});
    qobject_cast<QAbstractButton*>(toggle.Widget())->setCheckable(true);
    toggle.Set("Value", "-1");
    Add(ControlKind::kButton, "Doppelt", {10, 30, 20, 8});
    Add(ControlKind::kLabel, "Doppelt", {40, 30, 20, 8}).Set("Caption", "Etikett");
    Add(ControlKind::kOption, "Rot", {10, 40, 20, 5});
    Add(ControlKind::kOption, "Gr\xFCn", {10, 46, 20, 5}).Set("Value", "-1");
    Add(ControlKind::kText, "Name\xFFM", {40, 10, 30, 8}).Set("Text", "Anna");
    Add(ControlKind::kLabel, "\xDC" "berschrift", {40, 20, 30, 5}).Set("Caption", "Hallo");
    Add(ControlKind::kVScroll, "Lauf", {75, 10, 4, 30}).Set("Value", "30");
    Add(ControlKind::kHScroll, "Quer", {40, 45, 30, 4}).Set("Value", "7");
    Add(ControlKind::kPicture, "Bild\xFF" "FRahmen", {60, 55, 20, 10});
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Add(ControlKind::kImage, "Foto", {85, 10, forms::PxToMmX(40), forms::PxToMmY(20)})
        .GetSurface()
        ->SetPicture(picture);
    Add(ControlKind::kImage, "Leer", {85, 30, 10, 10});
  }

  // Runs the script to its end; the values its references gave, in order.
  std::vector<std::string> Read(const std::vector<Case>& cases) {
    std::vector<std::string> script = {"^Werte", "V81"};
    for (const auto& [reference, expected] : cases) {
      script.push_back(Line("22", {" " + reference + "|", "=t", "A"}));
    }
    script.push_back(ShowTraceAndEnd());
    const std::string trace = RunFileToEnd("werte.qz4", script);
    std::vector<std::string> values;
    for (size_t start = 0, bar; (bar = trace.find('|', start)) != std::string::npos;
         start = bar + 1) {
      values.push_back(trace.substr(start, bar - start));
    }
    return values;
  }

  void ExpectValues(const std::vector<Case>& cases) {
    const std::vector<std::string> values = Read(cases);
    ASSERT_EQ(values.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(values[i], cases[i].second) << AnsiToUtf8(cases[i].first);
    }
  }

  // The mouse at a point of the window's client area, in pixels.
  void MouseAt(QPoint client) {
    const QPoint screen = view_->Form().Widget()->mapToGlobal(client);
    Views().CursorPos = [screen] { return screen; };
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(WindowValuesScript, WindowValuesOfTheCurrentAndOfANamedWindow) {
  NewView("Zweit", false);
  view_->AnzeigeKey = "a";
  view_->AnzeigeKeyCode = 65;
  view_->AnzeigeShift = 2;
  view_->TouchedMenu = "Datei";
  view_->LastFocusID = "Name";
  view_->CurrentDesignerImage = 3;
  view_->CurrentDesignerAction = 16;
  view_->SetSizeLimits(50, 0, 0, 0);
  gMouseButton() = 2;
  ExpectValues({
      {"[Anzeige.ID]", "Haupt"},
      {"[Anzeige(haupt).ID]", "Haupt"},
      {"[Anzeige(Zweit).ID] [Anzeige.ID]", "Zweit Haupt"},
      {"[Anzeige.EXISTIERT]", "-1"},
      {"[Anzeige(Zweit).EXISTIERT]", "-1"},
      {"[Anzeige(Nix).EXISTIERT]", "0"},
      {"[Anzeige.ANZAHL]", "2"},
      {"[Anzeige.SICHTBAR]", "-1"},
      {"[Anzeige(Zweit).SICHTBAR]", "0"},
      {"[Anzeige.TASTE]", "a"},
      {"[Anzeige.TASTENCODE]", "65"},
      {"[Anzeige.UMSCHALT]", "2"},
      {"[Anzeige.UmschaltTaste]", "2"},
      {"[Anzeige.BER\xDCHRTESMEN\xDC]", "Datei"},
      {"[Anzeige.MINDESTBREITE]", "50"},
      {"[Anzeige.MAXIMALH\xD6HE]", "0"},
      {"[Anzeige.MAUSKNOPF]", "2"},
      {"[Anzeige.MAUSTASTE]", "2"},
      {"[Anzeige.STATUS]", "0"},
      {"[Anzeige.ZULETZTAKTIVESELEMENT]", "Name"},
      {"[Anzeige.DESIGNOBJEKT]", "3"},
      {"[Anzeige.DESIGNAKTION]", "16"},
      // Properties of the window by keyword; lengths in millimetres.
      {"[Anzeige.TITEL]", "Fixture"},
      {"[Anzeige.Breite]", FormatNumber(view_->Form().ScaleWidth())},
      {"[Anzeige.X]", FormatNumber(26.46)},
      {"[Anzeige.Y]", FormatNumber(52.92)},
      {"[Anzeige.Schriftfett]", "0"},
      {"[Anzeige.GIBTESNICHT]", ""},
  });
}

// The font dialog and the drawing steps set the colour text is drawn in; the
// window's text colour is that same colour, read and written.
TEST_F(WindowValuesScript, TheTextColourIsTheColourTextIsDrawnIn) {
  view_->Form().Widget()->SetForeColor(0x00FF00);
  const std::string trace = RunFileToEnd(
      "farbe.qz4", {"^Farbe", "V81", Trace("[Anzeige.SCHRIFTFARBE]"),
                    Assign("Anzeige.SCHRIFTFARBE", "255"), Trace("[Anzeige.SCHRIFTFARBE]"),
                    ShowTraceAndEnd()});
  EXPECT_EQ(trace, "65280;255;");
  EXPECT_EQ(view_->Form().Widget()->ForeColor(), 255);
}

TEST_F(WindowValuesScript, TheCaptionHeightIsTheFramesTopInMillimetres) {
  forms::SetInjectedFrameMargins(view_->Form(), QMargins(4, 30, 4, 4));
  // 30 pixels of 15 twips.
  ExpectValues({{"[Anzeige.TITELH\xD6HE]", FormatNumber(7.938)}});
}

TEST_F(WindowValuesScript, ElementsInTheirSearchOrder) {
  view_->ButtonID = "Name";
  ExpectValues({
      {"[Anzeige.Element(OK)]", "0"},
      {"[Anzeige.Element(ok).WERT]", "0"},
      {"[Anzeige.Element(OK Wert)]", "0"},
      {"[Anzeige.Element(OK).TITEL]", "Okay"},
      {"[Anzeige.Element(Schalter)]", "-1"},
      {"[Anzeige.Element(Doppelt)]", "0"},
      {"[Anzeige.Element(Rot)]", "0"},
      {"[Anzeige.Element(GR\xDCN)]", "-1"},
      {"[Anzeige.Element(gr\xFCn).WERT]", "-1"},
      {"[Anzeige.Element(Rot).AKTIVEID]", "Gr\xC3\xBCn"},
      {"[Anzeige.Element(name)]", "Anna"},
      {"[Anzeige.Element(NAME).TEXT]", "Anna"},
      {"[Anzeige.Element.TEXT Name]", "Anna"},
      {"[Anzeige.Element(\xFC" "berschrift)]", "Hallo"},
      {"[Anzeige.Element(\xDC" "BERSCHRIFT).TEXT]", "Hallo"},
      {"[Anzeige.Element(Lauf)]", "30"},
      {"[Anzeige.Element(Quer)]", "7"},
      {"[Anzeige.Element(Bild).X]", "60"},
      {"[Anzeige.Element(Foto).BILDBREITEPIXEL]", "40"},
      {"[Anzeige.Element(Foto).BILDH\xD6HEPIXEL]", "20"},
      {"[Anzeige.Element(Foto).BILDBREITE]", FormatNumber(10.58)},
      {"[Anzeige.Element(Foto).TYP]", "1"},
      {"[Anzeige.Element(Leer).TYP]", "0"},
      {"[Anzeige.Element(Foto)]", ""},
      {"[Anzeige.Element(?" "?).TEXT]", "Anna"},
      {"[Anzeige.Element()]", "Name"},
      {"[Anzeige.Element(Nirgends).TEXT]", ""},
      {"[Anzeige(Haupt).Element(OK).TITEL]", "Okay"},
  });
}

TEST_F(WindowValuesScript, TheMouseAndThePointsOfTheWindow) {
  view_->Form().Widget()->Image().fill(QColor(10, 20, 30));
  view_->Form().Widget()->setFocus();
  view_->Form().Find(ControlKind::kText, 1)->Widget()->setFocus();
  MouseAt({400, 300});
  ExpectValues({
      {"[Anzeige.MAUSXP]", "400"},
      {"[Anzeige.MAUSYP]", "300"},
      {"[Anzeige.MAUSX]", FormatSingle(static_cast<float>(400 * 15 / kTwipsPerMm))},
      {"[Anzeige.FARBE]", FormatNumber(10 + 256 * 20 + 65536 * 30)},
      {"[Anzeige.FARBE 100;70]", FormatNumber(10 + 256 * 20 + 65536 * 30)},
      {"[Anzeige.FARBE 90;12]", FormatNumber(255)},
      {"[Anzeige.FARBE 1000;1000]", "0"},
      {"[Anzeige.ELEMENTEANPOSITION 12;12]", "OK"},
      {"[Anzeige.ELEMENTEANPOSITION 100;80]", ""},
      {"[Anzeige.AKTIVESELEMENT]", "Name"},
  });
}

TEST_F(WindowValuesScript, NoMouseValuesWhileTheMouseIsOutside) {
  MouseAt({-5, 50});
  ExpectValues({
      {"[Anzeige.MAUSX]", ""},
      {"[Anzeige.MAUSYP]", ""},
      {"[Anzeige.FARBE]", "0"},
      {"[Anzeige.ELEMENTEANPOSITION]", ""},
  });
}

TEST_F(WindowValuesScript, TextExtentsInTheWindowsFont) {
  view_->Form().Set("FontSize", "24");
  const std::vector<std::string> values = Read({
      {"[Anzeige.TEXTBREITE W]", ""},
      {"[Anzeige.TEXTBREITE WW]", ""},
      {"[Anzeige.TEXTH\xD6HE W]", ""},
      {"[Anzeige.TEXTH\xD6HE W\xB6W]", ""},
      {"[Anzeige.TEXTBREITE W\xB6WW]", ""},
  });
  ASSERT_EQ(values.size(), 5u);
  const double one = StrToNumber(values[0]);
  EXPECT_GT(one, 0);
  EXPECT_NEAR(StrToNumber(values[1]), 2 * one, 0.01);
  // 24 points are 8.47 mm; a line of that font is at least as high.
  EXPECT_GE(StrToNumber(values[2]), 8.4);
  EXPECT_NEAR(StrToNumber(values[3]), 2 * StrToNumber(values[2]), 0.01);
  EXPECT_EQ(values[4], values[1]);
}

// Outside a run a missing window is not reported: no box for 10,000 of them.
TEST_F(WindowValuesScript, TenThousandWindowReferencesInOneText) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    text += "[Anzeige.ID][Anzeige(Nix).TITEL][Anzeige(Nix).EXISTIERT][Anzeige.Element(OK)]";
    expected += "Haupt?00";
  }
  EXPECT_EQ(SubstVars(text), expected);
  EXPECT_EQ(Views().gCurrentView, view_);
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
}  // namespace qz::test
