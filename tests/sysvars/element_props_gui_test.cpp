// Element properties read and assigned on one fixture window on the offscreen
// platform: the reader's rows, the setter's keywords with their read-back
// through the reader, the errors the setter hands to its caller, the collision
// test, and the writer's element route fed by assignments.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/support/shared_helpers.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_commands/element_props/collisions.h"
#include "window_commands/element_props/element_props.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/surface.h"
#include "windows/view/extra_ctl_props.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

class ElementProps : public ViewFixture {
 protected:
  ElementProps() {
    RegisterSysVars();
    RegisterWindowSysVars();
    view_ = NewView("Haupt");
    Views().gCurrentView = view_;
    Add(ControlKind::kButton, "OK", {10, 10, 20, 8}).Set("Caption", "Los");
    // A multi-line text field ("M"): its lines keep their CR LF.
    Add(ControlKind::kText, "Eingabe\xFFM", {10, 20, 40, 10})
        .Set("Text", "Zeile eins\r\nZeile zwei");
    Add(ControlKind::kList, "Liste1", {60, 10, 30, 30});
    // Touches the button along its right edge.
    Add(ControlKind::kLabel, "Hinweis", {30, 10, 20, 5}).Set("Caption", "Hallo");
    Add(ControlKind::kPicture, "Bild1", {100, 40, 30, 20});
    Pump();
  }

  Control& Add(ControlKind kind, const std::string& tag, const QRectF& mm) {
    Control* control = view_->Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return *control;
  }
  Control& Element(const std::string& id) {
    for (Control* control : view_->Form().Controls()) {
      if (control->Tag().substr(0, control->Tag().find('\xFF')) == id) return *control;
    }
    ADD_FAILURE() << id;
    return *view_->Form().Controls().front();
  }
  std::string Read(const std::string& id, const std::string& property) {
    return SubstElementProps(Element(id), property, id);
  }
  bool Write(const std::string& id, const std::string& property, const std::string& value) {
    return SetElementProps(Element(id), property, value, id);
  }
  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  // The error number a setter action raised; 0 when none.
  int ErrorOf(const std::string& id, const std::string& property, const std::string& value) {
    try {
      Write(id, property, value);
    } catch (const ScriptFault& fault) {
      return fault.Number();
    }
    return 0;
  }

  std::shared_ptr<F_View> view_;
};

struct ReadCase {
  std::string id;
  std::string property;
  std::string expected;
};

TEST_F(ElementProps, TheReaderAnswersItsRowsAndEveryPropertyByName) {
  const std::vector<ReadCase> cases = {
      {"OK", "TYP", "CommandButton"},
      {"Eingabe", "typ", "TextBox"},
      {"Liste1", "TYP", "ListBox"},
      {"Hinweis", "TYP", "Label"},
      {"Bild1", "TYP", "PictureBox"},
      {"OK", "L\xC4NGE", "3"},
      {"Hinweis", "l\xE4nge", "5"},
      // Lines end in CR LF, as scripts see them.
      {"Eingabe", "L\xC4NGE", "22"},
      {"OK", "", "False"},
      {"Hinweis", "", "Hallo"},
      {"Eingabe", "", "Zeile eins\r\nZeile zwei"},
      {"OK", "TEXT", "Los"},
      {"OK", "Caption", "Los"},
      {"OK", "SCHRIFTFETT", "0"},
      {"OK", "AKTIV", "-1"},
      {"OK", "X", "10"},
      {"OK", "Breite", "20"},
      {"Hinweis", "H\xD6HE", "5"},
      // Only text fields have a caret line; a list reads its extra property.
      {"Liste1", "ZEILE", ""},
      {"Hinweis", "MARKIERUNG", ""},
      {"OK", "Farbton", ""},
      {"OK", "KOLLISION", "Hinweis"},
      {"Hinweis", "KOLLISION", "OK"},
      {"Bild1", "KOLLISION", ""},
      {"OK", "MUTTERNUMMER", FormatNumber(static_cast<double>(view_->Form().Handle()))},
      {"OK", "BALLOON.TITEL", ""},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(Read(c.id, c.property), c.expected) << c.id << "." << c.property;
  }
}

TEST_F(ElementProps, CaretLineAndColumnOfATextFieldCountFromOne) {
  struct Caret {
    std::string start;
    std::string line;
    std::string column;
  };
  // The second line starts after "Zeile eins" and its line break, CR LF; a
  // start between the two stands before the break.
  for (const Caret& c : std::vector<Caret>{{"0", "1", "1"},
                                           {"4", "1", "5"},
                                           {"11", "1", "11"},
                                           {"12", "2", "1"},
                                           {"15", "2", "4"},
                                           {"22", "2", "11"},
                                           {"99", "2", "11"}}) {
    ASSERT_TRUE(Write("Eingabe", "MARKIERUNGSTART", c.start));
    EXPECT_EQ(Read("Eingabe", "ZEILE"), c.line) << c.start;
    EXPECT_EQ(Read("Eingabe", "SPALTE"), c.column) << c.start;
  }
}

TEST_F(ElementProps, SelectionsCountOnTheScaleOfTheTextWithItsLineBreaksAsTwo) {
  struct Step {
    std::string property;
    std::string value;
    bool result;
    std::string start;
    std::string length;
    std::string selected;
  };
  // The text is "Zeile eins", CR LF, "Zeile zwei": 22 characters.
  const std::vector<Step> steps = {
      {"MARKIERUNGSTART", "12", true, "12", "0", ""},
      {"MARKIERUNGL\xC4NGE", "5", true, "12", "5", "Zeile"},
      {"MARKIERUNGSTART", "8", true, "8", "0", ""},
      {"MARKIERUNGL\xC4NGE", "6", true, "8", "6", "ns\r\nZe"},
      // A start inside the line break stands before it.
      {"MARKIERUNGSTART", "11", true, "10", "0", ""},
      {"MARKIERUNGL\xC4NGE", "4", true, "10", "4", "\r\nZe"},
      // Past the end and too long: up to the end of the text.
      {"MARKIERUNGSTART", "99", true, "22", "0", ""},
      {"MARKIERUNGSTART", "1e12", true, "22", "0", ""},
      {"MARKIERUNGSTART", "20", true, "20", "0", ""},
      {"MARKIERUNGL\xC4NGE", "1e12", true, "20", "2", "ei"},
      // Negative values are refused and change nothing.
      {"MARKIERUNGL\xC4NGE", "-1", false, "20", "2", "ei"},
      {"MARKIERUNGSTART", "-3", false, "20", "2", "ei"},
      {"MARKIERUNGSTART", "12", true, "12", "0", ""},
      {"MARKIERUNGL\xC4NGE", "5", true, "12", "5", "Zeile"},
      // The selected text replaced: the caret stands behind the new text.
      {"MARKIERUNG", "Reihe\r\neins", true, "23", "0", ""},
      // A text assigned puts the caret at its start.
      {"TEXT", "Erste\r\nZweite\r\nDritte", true, "0", "0", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.property + "=" + step.value);
    EXPECT_EQ(Write("Eingabe", step.property, step.value), step.result);
    EXPECT_EQ(Read("Eingabe", "MARKIERUNGSTART"), step.start);
    EXPECT_EQ(Read("Eingabe", "MARKIERUNGL\xC4NGE"), step.length);
    EXPECT_EQ(Read("Eingabe", "MARKIERUNG"), step.selected);
    if (step.property == "MARKIERUNG") {
      EXPECT_EQ(Read("Eingabe", "TEXT"), "Zeile eins\r\nReihe\r\neins zwei");
    }
  }
}

TEST_F(ElementProps, UnknownNamesBecomeExtraPropertiesThatReadBack) {
  EXPECT_EQ(Read("OK", "Ber\xFChrtBild"), "");
  EXPECT_TRUE(Write("OK", "Ber\xFChrtBild", "hover.bmp"));
  EXPECT_EQ(Read("OK", "BER\xDCHRTBILD"), "hover.bmp");
  EXPECT_EQ(GetExtraCtlProp(view_.get(), "ok", "ber\xFChrtbild"), "hover.bmp");
  // ZEILE of a list is no caret line but a name like any other.
  EXPECT_TRUE(Write("Liste1", "ZEILE", "7"));
  EXPECT_EQ(Read("Liste1", "ZEILE"), "7");
  // The extra property of a text field goes under its ID, not its whole tag.
  EXPECT_TRUE(Write("Eingabe", "Notiz", "a"));
  EXPECT_EQ(GetExtraCtlProp(view_.get(), "Eingabe", "Notiz"), "a");
}

struct WriteCase {
  std::string id;
  std::string property;
  std::string value;
  bool result;
  std::string readBack;  // read through the reader
  std::string expected;
};

TEST_F(ElementProps, TheSetterTakesItsKeywordsAndConvertsPlainValuesAsTheirProperties) {
  const std::vector<WriteCase> cases = {
      {"OK", "SCHRIFTFARBE", "$255", true, "SCHRIFTFARBE", "255"},
      {"OK", "ForeColor$", "$255*256", true, "ForeColor", "65280"},
      {"OK", "SCHRIFTFARBE", "12", true, "SCHRIFTFARBE", FormatNumber(ParseColor("12"))},
      {"Hinweis", "HINTERGRUNDFARBE", "$16711680", true, "HINTERGRUNDFARBE", "16711680"},
      // Plain values are texts that the property reads in the locale's format.
      {"Hinweis", "X", "10+2", false, "X", "30"},
      {"Hinweis", "X", "12.5", true, "X", "12.5"},
      {"Hinweis", "Y", "abc", false, "Y", "10"},
      {"Bild1", "F\xDCLLFARBE", "$FF", false, "F\xDCLLFARBE", "0"},
      {"Bild1", "F\xDCLLFARBE", "255", true, "F\xDCLLFARBE", "255"},
      {"Bild1", "F\xDCLLFARBE", "-5", false, "F\xDCLLFARBE", "255"},
      // The selection keywords evaluate their expression.
      {"Eingabe", "MARKIERUNGSTART", "2+3", true, "MARKIERUNGSTART", "5"},
      {"Eingabe", "MARKIERUNGL\xC4NGE", "4", true, "MARKIERUNG", " ein"},
      {"Hinweis", "TEXT", "Neu", true, "TEXT", "Neu"},
      {"OK", "TITEL$", "Weiter", true, "TEXT", "Weiter"},
      {"OK", "SCHRIFTFETT", "True", true, "SCHRIFTFETT", "-1"},
      {"OK", "SCHRIFTFETT", "0", true, "SCHRIFTFETT", "0"},
      {"OK", "SICHTBAR", "vielleicht", false, "SICHTBAR", "-1"},
      {"Hinweis", "DURCHSICHTIG", "0", true, "BackStyle", "1"},
      {"Hinweis", "DURCHSICHTIG", "5-4", true, "BackStyle", "0"},
      {"OK", "NUMMER", "7", false, "NUMMER",
       FormatNumber(static_cast<double>(Element("OK").Handle()))},
      // A label has no selection: taken as an extra property without a name.
      {"Hinweis", "MARKIERUNGSTART", "3", true, "MARKIERUNGSTART", ""},
      {"OK",
       "GR\xD6\xDF"
       "ENVER\xC4NDERUNG",
       "1", true, "TEXT", "Weiter"},
      {"OK",
       "GEDR\xDC"
       "CKT",
       "1", true, "TEXT", "Weiter"},
  };
  for (const WriteCase& c : cases) {
    EXPECT_EQ(Write(c.id, c.property, c.value), c.result) << c.id << "." << c.property;
    EXPECT_EQ(Read(c.id, c.readBack), c.expected) << c.id << "." << c.property;
  }
  EXPECT_EQ(GetExtraCtlProp(view_.get(), "Hinweis", ""), "3");
  EXPECT_TRUE(dynamic_cast<QPushButton*>(Element("OK").Widget())->isDown());
}

TEST_F(ElementProps, ActionsThatFailReachTheCallerAndTheWriterAbsorbsThem) {
  struct ErrorCase {
    std::string id;
    std::string property;
    std::string value;
    int error;
  };
  Element("Liste1").SetVisible(false);
  const std::vector<ErrorCase> cases = {
      {"OK", "METHODE.Gibtsnicht", "", err::kNoSuchMember},
      {"OK", "METHODE.Refresh", "zuviel", err::kWrongArguments},
      {"OK", "METHODE.Cls", "", err::kNoSuchMember},
      {"OK", "ZPOSITION", "7", err::kIllegalCall},
      {"Liste1", "AKTIVIEREN", "", err::kIllegalCall},
      {"Liste1", "DURCHSICHTIG", "1", err::kNoSuchMember},
      {"OK", "PUNKT", "1;1", err::kNoSuchMember},
      {"Hinweis", "BILD", "irgendwas.png", err::kNoSuchMember},
      {"OK", "METHODE.Refresh", "", 0},
      {"Bild1", "methode.cls", "", 0},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(ErrorOf(c.id, c.property, c.value), c.error) << c.id << "." << c.property;
  }
  // Through an assignment the error is skipped: the name is taken, nothing is
  // stored as a variable, and the next assignment goes on.
  Assign("Anzeige.ELEMENT(OK).METHODE.Gibtsnicht", "x");
  EXPECT_EQ(CurrentScript().Variables->GetVar("ANZEIGE.ELEMENT(OK).METHODE.GIBTSNICHT"), "");
  Assign("Anzeige.ELEMENT(OK).TITEL", "Danach");
  EXPECT_EQ(Read("OK", "TEXT"), "Danach");
}

TEST_F(ElementProps, ZOrderAndFocus) {
  const auto position = [](Control& control) {
    const QObjectList& siblings = control.Widget()->parentWidget()->children();
    return siblings.indexOf(control.Widget());
  };
  ASSERT_TRUE(Write("OK", "ZPOSITION", "1"));
  EXPECT_LT(position(Element("OK")), position(Element("Hinweis")));
  ASSERT_TRUE(Write("OK", "ZPOSITION", "0"));
  EXPECT_GT(position(Element("OK")), position(Element("Bild1")));

  QApplication::setActiveWindow(view_->Form().Widget());
  ASSERT_TRUE(Write("Eingabe", "AKTIVIEREN", "egal"));
  Pump();
  EXPECT_TRUE(Element("Eingabe").Widget()->hasFocus());
}

TEST_F(ElementProps, PropertyListsInsideAPropertyList) {
  EXPECT_TRUE(Write("Hinweis", "EIGENSCHAFTEN", "TEXT=Hallo Welt;SICHTBAR=0;A=b=c;ohne;=leer"));
  EXPECT_EQ(Read("Hinweis", "TEXT"), "Hallo Welt");
  EXPECT_EQ(Read("Hinweis", "SICHTBAR"), "0");
  EXPECT_EQ(Read("Hinweis", "A"), "b=c");
  EXPECT_EQ(view_->colExtraCtlProps.Size(), 2u);  // A and the empty name

  // Lines separate before ";" and ",".
  EXPECT_TRUE(Write("OK", "EIGENSCHAFTEN", "TEXT=a;b\r\nX=15,5"));
  EXPECT_EQ(Read("OK", "TEXT"), "a;b");

  // At most 1000 items: the 1001st is dropped.
  std::string list;
  for (int i = 0; i <= 1000; ++i) list += "E" + std::to_string(i) + "=" + std::to_string(i) + ";";
  EXPECT_TRUE(Write("Bild1", "EIGENSCHAFTEN", list));
  EXPECT_EQ(Read("Bild1", "E999"), "999");
  EXPECT_EQ(Read("Bild1", "E1000"), "");

  // Lists nested deeper than the stack allows end with its error.
  std::string nested;
  for (int i = 0; i < 100; ++i) nested += "EIGENSCHAFTEN=";
  EXPECT_EQ(ErrorOf("OK", "EIGENSCHAFTEN", nested + "TEXT=tief"), err::kOutOfStack);
  EXPECT_TRUE(Write("OK", "EIGENSCHAFTEN", "EIGENSCHAFTEN=EIGENSCHAFTEN=TEXT=flach"));
  EXPECT_EQ(Read("OK", "TEXT"), "flach");
}

TEST_F(ElementProps, AListStopsWhenAnItemUnloadsItsElement) {
  Control& ok = Element("OK");
  const int64_t handle = ok.Handle();
  // What a click label may do: unload the element it belongs to.
  QObject::connect(dynamic_cast<QPushButton*>(ok.Widget()), &QPushButton::clicked,
                   [this, handle] { view_->Form().Unload(*forms::ControlByHandle(handle)); });
  EXPECT_TRUE(Write("OK", "EIGENSCHAFTEN", "Value=1;TEXT=danach;SCHRIFTFETT=1"));
  EXPECT_EQ(forms::ControlByHandle(handle), nullptr);
}

TEST_F(ElementProps, PicturesPointsAndGridsOnAPictureBox) {
  QTemporaryDir folder;
  QImage red(4, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  const QString file = folder.filePath("rot.png");
  ASSERT_TRUE(red.save(file));
  forms::Surface& surface = *Element("Bild1").GetSurface();

  EXPECT_TRUE(Write("Bild1", "BILD", file.toStdString()));
  EXPECT_EQ(surface.Background().size(), QSize(4, 3));
  // A picture that does not load leaves the one shown.
  EXPECT_TRUE(Write("Bild1", "BILD", folder.filePath("fehlt.png").toStdString()));
  EXPECT_EQ(surface.Background().size(), QSize(4, 3));
  EXPECT_EQ(surface.Background().pixelColor(1, 1), QColor(Qt::red));

  ASSERT_TRUE(Write("Bild1", "SCHRIFTFARBE", "$255"));
  EXPECT_TRUE(Write("Bild1", "PUNKT", "2;3"));
  EXPECT_EQ(surface.Image().pixelColor(forms::MmToPxX(2), forms::MmToPxY(3)), QColor(Qt::red));

  // dx 0: only horizontal lines, every 5 mm.
  EXPECT_TRUE(Write("Bild1", "GITTER", "0;5"));
  const QImage drawn = surface.Image();
  EXPECT_EQ(drawn.pixelColor(forms::MmToPxX(12), forms::MmToPxY(5)), QColor(Qt::black));
  EXPECT_EQ(drawn.pixelColor(forms::MmToPxX(12), forms::MmToPxY(15)), QColor(Qt::black));
  EXPECT_EQ(drawn.pixelColor(forms::MmToPxX(12), forms::MmToPxY(7)).alpha(), 0);
  // Steps below a pixel fill the surface without drawing each line apart.
  EXPECT_TRUE(Write("Bild1", "GITTER", "1e-300;0"));
  EXPECT_EQ(surface.Image().pixelColor(forms::MmToPxX(7), forms::MmToPxY(7)), QColor(Qt::black));
}

TEST_F(ElementProps, CollisionsIncludeEdgesAndSkipUntaggedControls) {
  auto view = NewView("Kollision");
  Views().gCurrentView = view;
  const auto add = [&view](ControlKind kind, const std::string& tag, QRectF mm, bool shown) {
    Control* control = view->Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->SetVisible(shown);
    return control;
  };
  Control* a = add(ControlKind::kLabel, "A", {0, 0, 20, 10}, true);
  Control* b = add(ControlKind::kButton, "B", {20, 0, 10, 10}, true);  // shares A's right edge
  Control* c = add(ControlKind::kText, "C\xFFZ", {5, 5, 5, 2}, true);  // inside A
  Control* d = add(ControlKind::kPicture, "D", {50, 50, 5, 5}, true);  // apart
  Control* e = add(ControlKind::kLabel, "", {0, 0, 100, 100}, true);   // untagged
  add(ControlKind::kLabel, "F", {54, 54, 10, 10}, false);              // hidden, tagged

  struct Case {
    const Control* element;
    float x;
    float y;
    std::string expected;
  };
  for (const Case& t : std::vector<Case>{{a, 0, 0, "B,C"},
                                         {b, 0, 0, "A"},
                                         {c, 0, 0, "A"},
                                         {d, 0, 0, "F"},
                                         // An untagged element still sees the others.
                                         {e, 0, 0, "A,B,C,D,F"},
                                         {nullptr, 20, 5, "A,B"},
                                         {nullptr, 30, 10, "B"},
                                         {nullptr, 40, 40, ""}}) {
    float x = t.x;
    float y = t.y;
    EXPECT_EQ(GetCollisions(t.element, x, y), t.expected) << t.x << "," << t.y;
    if (t.element) {
      EXPECT_FLOAT_EQ(x, static_cast<float>(t.element->Geometry().x()));
      EXPECT_FLOAT_EQ(y, static_cast<float>(t.element->Geometry().y()));
    }
  }
  Views().gCurrentView = nullptr;
  float x = 20;
  float y = 5;
  EXPECT_EQ(GetCollisions(nullptr, x, y), "");
}

TEST_F(ElementProps, AssignmentsReachTheElementsOfTheCurrentWindow) {
  bool clicked = false;
  QObject::connect(dynamic_cast<QPushButton*>(Element("OK").Widget()), &QPushButton::clicked,
                   [&clicked] { clicked = true; });
  Assign("Anzeige.ELEMENT(ok).TITEL", "Start");
  Assign("Anzeige.ELEMENT(Hinweis).SCHRIFTFARBE$", "$255");
  Assign("Anzeige.ELEMENT.TEXT Eingabe", "neu");
  // A text field matches on the ID part of its tag.
  Assign("Anzeige.ELEMENT(EINGABE).MARKIERUNGSTART", "1+1");
  Assign("Anzeige.ELEMENT(Hinweis)", "Beschriftung");
  Assign("Anzeige.ELEMENT(Bild1).Rahmen", "dick");
  EXPECT_EQ(Read("OK", "TEXT"), "Start");
  EXPECT_EQ(Read("Hinweis", "SCHRIFTFARBE"), "255");
  EXPECT_EQ(Read("Eingabe", ""), "neu");
  EXPECT_EQ(Read("Eingabe", "MARKIERUNGSTART"), "2");
  EXPECT_EQ(Read("Hinweis", "TEXT"), "Beschriftung");
  EXPECT_EQ(Read("Bild1", "RAHMEN"), "dick");

  // The element's value: a command button is clicked by a true value.
  Assign("Anzeige.ELEMENT(OK)", "0");
  EXPECT_FALSE(clicked);
  Assign("Anzeige.ELEMENT(OK).WERT", "1");
  EXPECT_TRUE(clicked);

  // "??" is the element clicked last; another window by its name.
  view_->ButtonID = "Hinweis";
  Assign("Anzeige.ELEMENT.TITEL", "zuletzt");
  EXPECT_EQ(Read("Hinweis", "TEXT"), "zuletzt");
  auto other = NewView("Neben");
  Control* label = other->Form().Load(ControlKind::kLabel);
  label->SetTag("Hinweis");
  Assign("Anzeige(Neben).ELEMENT(Hinweis).TEXT", "dort");
  EXPECT_EQ(SubstElementProps(*label, "TEXT", "Hinweis"), "dort");
  EXPECT_EQ(Read("Hinweis", "TEXT"), "zuletzt");
  // An ID that nothing bears does nothing, and is no variable either.
  Assign("Anzeige.ELEMENT(Keiner).TEXT", "x");
  EXPECT_EQ(CurrentScript().Variables->GetVar("ANZEIGE.ELEMENT(KEINER).TEXT"), "");
}

}  // namespace
}  // namespace qz::test
