// Shape elements through the system variables "Anzeige.DESIGNEROBJEKT(<ID>).":
// creating on first write, finding by index or by tag ID, the keywords with the
// tag's designer function, LÖSCHEN, and the painted figures.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/controls/shape_widget.h"
#include "windows/view/shape_elements.h"

namespace qz::test {
namespace {

struct ReadCase {
  const char* reference;
  const char* value;
};

class ShapeElements : public ViewFixture {
 protected:
  ShapeElements() {
    SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    RegisterSysVars();
    RegisterWindowSysVars();
    view_ = NewView("Haupt");
    Views().gCurrentView = view_;
  }
  static void Write(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& text) { return SubstVars(text); }
  forms::Control* Shape(int index) const {
    return view_->Form().Find(forms::ControlKind::kShape, index);
  }

  std::shared_ptr<F_View> view_;
};

TEST_F(ShapeElements, FirstWriteCreatesAVisibleShapeOfTenMillimetres) {
  Write("Anzeige.DESIGNEROBJEKT(Kreis).TYP", "3");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().ANZAHL]"), "1");
  forms::Control* shape = Shape(1);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Tag(), "KREIS");  // the writer hands names over upper-cased
  EXPECT_EQ(shape->Geometry(), QRectF(10, 10, 10, 10));
  EXPECT_TRUE(shape->Widget()->isVisible());
  const ReadCase cases[] = {
      {"[Anzeige.DESIGNEROBJEKT(kreis).TYP]", "3"},
      {"[Anzeige.DESIGNEROBJEKT(1).ID]", "KREIS"},
      {"[Anzeige.DESIGNEROBJEKT(1).X]", "10"},
      {"[Anzeige.DESIGNEROBJEKT(1).BREITE]", "10"},
      {"[Anzeige.DESIGNEROBJEKT(1).SICHTBAR]", "-1"},
      {"[Anzeige.DESIGNEROBJEKT(1).BorderStyle]", "1"},
      {"[Anzeige.DESIGNEROBJEKT(1).DESIGNFUNKTION]", ""},
      {"[Anzeige.DESIGNEROBJEKT(fehlt).TYP]", ""},
      {"[Anzeige.DESIGNEROBJEKT(1).GIBTESNICHT]", ""},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.reference), c.value) << c.reference;
}

TEST_F(ShapeElements, KeywordsSetTheShapeAndKeepTheDesignerFunction) {
  Write("Anzeige.DESIGNEROBJEKT(A).ID", "Rahmen");
  Write("Anzeige.DESIGNEROBJEKT(Rahmen).DESIGNFUNKTION", "40 + 8");
  EXPECT_EQ(Shape(1)->Tag(),
            "Rahmen\xFF"
            "48");
  Write("Anzeige.DESIGNEROBJEKT(rahmen).ID", "Neu");
  EXPECT_EQ(Shape(1)->Tag(),
            "Neu\xFF"
            "48");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(NEU).DESIGNFUNKTION]"), "48");
  Write("Anzeige.DESIGNEROBJEKT(Neu).LINIENFARBE", "12");  // a colour text: palette red
  Write("Anzeige.DESIGNEROBJEKT(Neu).F\xDCLLFARBE", "&HFF00");
  Write("Anzeige.DESIGNEROBJEKT(Neu).F\xDCLLSTIL", "0");
  Write("Anzeige.DESIGNEROBJEKT(Neu).X", "12.346");
  Write("Anzeige.DESIGNEROBJEKT(Neu).BREITE", "30");
  Write("Anzeige.DESIGNEROBJEKT(Neu).H\xD6HE(5)", "20");  // the part in parentheses is ignored
  Write("Anzeige.DESIGNEROBJEKT(Neu).BorderWidth", "3");
  const ReadCase cases[] = {
      {"[Anzeige.DESIGNEROBJEKT(Neu).LINIENFARBE]", "255"},
      {"[Anzeige.DESIGNEROBJEKT(Neu).F\xDCLLFARBE]", "65280"},
      {"[Anzeige.DESIGNEROBJEKT(Neu).X]", "12.35"},  // two decimals
      {"[Anzeige.DESIGNEROBJEKT(Neu).BREITE]", "30"},
      {"[Anzeige.DESIGNEROBJEKT(Neu).H\xD6HE]", "20"},
      {"[Anzeige.DESIGNEROBJEKT(Neu).BORDERWIDTH]", "3"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.reference), c.value) << c.reference;
  // Values a shape refuses are skipped; the shape is made visible all the same.
  Write("Anzeige.DESIGNEROBJEKT(Neu).TYP", "9");
  Write("Anzeige.DESIGNEROBJEKT(Neu).SICHTBAR", "0");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(Neu).TYP]"), "0");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(Neu).SICHTBAR]"), "-1");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().ANZAHL]"), "1");
}

TEST_F(ShapeElements, NumbersSelectByIndexOnlyWithinTheList) {
  Write("Anzeige.DESIGNEROBJEKT(2).TYP", "1");  // no shape 2 yet: a shape tagged "2"
  EXPECT_EQ(Shape(1)->Tag(), "2");
  Write("Anzeige.DESIGNEROBJEKT(B).TYP", "2");
  Write("Anzeige.DESIGNEROBJEKT(2).TYP", "4");  // now shape 2 by index, not the tag
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(1).TYP]"), "1");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(B).TYP]"), "4");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(1+1).ID]"), "B");
  EXPECT_EQ(FindShape(view_->Form(), "3"), 0);
  Write("Anzeige.DESIGNEROBJEKT().TYP", "5");  // the default ID
  EXPECT_EQ(Shape(3)->Tag(), "Std_ID");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().TYP]"), "5");
}

TEST_F(ShapeElements, LoeschenRemovesEveryShapeAndNumberingStartsAgain) {
  for (const char* id : {"A", "B", "C"})
    Write(std::string("Anzeige.DESIGNEROBJEKT(") + id + ").TYP", "1");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().ANZAHL]"), "3");
  Write("Anzeige.DESIGNEROBJEKT(egal).l\xF6schen", "");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().ANZAHL]"), "0");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(A).TYP]"), "");
  Write("Anzeige.DESIGNEROBJEKT(D).TYP", "2");
  EXPECT_EQ(Shape(1)->Tag(), "D");
}

TEST_F(ShapeElements, NamedWindowAndNoWindow) {
  auto other = NewView("Andere");
  Write("Anzeige(Andere).DESIGNEROBJEKT(X).TYP", "2");
  EXPECT_EQ(other->Form().MaxIndex(forms::ControlKind::kShape), 1);
  EXPECT_EQ(view_->Form().MaxIndex(forms::ControlKind::kShape), 0);
  EXPECT_EQ(Read("[Anzeige(Andere).DESIGNEROBJEKT(X).TYP]"), "2");
  Views().gCurrentView = nullptr;
  Write("Anzeige.DESIGNEROBJEKT(Y).TYP", "2");
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT().ANZAHL]"), "");
}

// Each figure painted on white in a 40 x 20 pixel shape: what lies inside it.
TEST_F(ShapeElements, FiguresPaintTheirOutlineAndFill) {
  forms::Control* control = view_->Form().Load(forms::ControlKind::kShape);
  auto* shape = dynamic_cast<forms::ShapeWidget*>(control->Widget());
  ASSERT_NE(shape, nullptr);
  shape->resize(40, 20);
  shape->SetFillStyle(0);
  shape->SetFillColor(0x0000FF);
  shape->SetBorderColor(0);
  struct Figure {
    int32_t kind;
    QPoint inside;
    QPoint outside;
  };
  const Figure figures[] = {
      {0, {2, 2}, {-1, -1}},  {1, {20, 10}, {5, 10}}, {2, {20, 10}, {1, 1}},
      {3, {20, 10}, {11, 2}}, {4, {20, 2}, {0, 0}},   {5, {20, 10}, {5, 10}},
  };
  for (const Figure& figure : figures) {
    ASSERT_TRUE(shape->SetShape(figure.kind));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    shape->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixel(figure.inside), qRgb(255, 0, 0)) << figure.kind;
    if (figure.outside.x() >= 0) {
      EXPECT_EQ(image.pixel(figure.outside), qRgb(255, 255, 255)) << figure.kind;
    }
  }
  shape->SetShape(0);
  QImage rectangle(40, 20, QImage::Format_RGB32);
  rectangle.fill(Qt::white);
  shape->render(&rectangle, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(rectangle.pixel(0, 10), qRgb(0, 0, 0));  // the border
  EXPECT_EQ(rectangle.pixel(39, 19), qRgb(0, 0, 0));
  EXPECT_FALSE(shape->SetShape(6));
  EXPECT_FALSE(shape->SetBorderWidth(0));
  EXPECT_FALSE(shape->SetFillColor(-1));
  EXPECT_EQ(shape->Shape(), 0);
}

}  // namespace
}  // namespace qz::test
