// Named balloon tips on one fixture window on the offscreen platform: the look
// a new balloon copies from the default balloon, the hover tip of an element
// (shown after its delay, gone after its visible time or when the pointer
// leaves, gone with its element), the tip the script places on its window, the
// settings that reach a live tip at once and those that wait, and the balloon
// of a text field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <chrono>
#include <string>

#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/tray/balloon_props.h"
#include "window_commands/tray/edit_balloon.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/balloons/balloon_tip.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;
using std::chrono::milliseconds;

class Balloons : public ViewFixture {
 protected:
  Balloons() {
    RegisterSysVars();
    RegisterWindowSysVars();
    view_ = NewView("Haupt");
    Views().gCurrentView = view_;
    button_ = Add(ControlKind::kButton, "OK", {10, 10, 20, 8});
    field_ = Add(ControlKind::kText, "Eingabe", {10, 30, 40, 8});
    Pump();
  }
  ~Balloons() override { RemoveAllBalloons(); }

  Control* Add(ControlKind kind, const std::string& tag, const QRectF& mm) {
    Control* control = view_->Form().Load(kind);
    control->SetTag(tag);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return control;
  }
  static void Set(const std::string& name, const std::string& property, const std::string& value) {
    std::string balloon = name;
    SetBalloonProps(balloon, property, value);
  }
  // Assigned as the script assigns BALLOON.<property> to an element.
  void SetOnElement(Control& element, const std::string& property, const std::string& value) {
    SetElementProps(element, "BALLOON." + property, value, element.Tag());
  }
  static BalloonTip* TipOf(const std::string& name) {
    clBalloon* balloon = FindBalloon(name);
    return balloon ? balloon->Tip() : nullptr;
  }
  static void Enter(QWidget& widget) {
    const QPointF inside(2, 2);
    QEnterEvent enter(inside, inside, widget.mapToGlobal(inside));
    QApplication::sendEvent(&widget, &enter);
  }
  static void Leave(QWidget& widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
  }

  std::shared_ptr<F_View> view_;
  Control* button_ = nullptr;
  Control* field_ = nullptr;
};

TEST_F(Balloons, ANewBalloonStartsWithTheDefaultLookAndItsOwnText) {
  Set("", "TYP", "0");
  Set("", "HINTERGRUNDFARBE", "$65280");
  Set("", "TEXT", "Standard");
  Set("b2", "TEXT", "Eigener Text");
  Set("b2", "ELEMENT", "OK");
  BalloonTip* tip = TipOf("b2");
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->Look().balloonShape);
  EXPECT_EQ(tip->Background(), QColor(0, 255, 0));
  EXPECT_EQ(tip->Look().text, "Eigener Text");
  tip->ShowFor(QPoint(100, 100));
  Pump();
  // A rectangle: even its corner inside the border has the background.
  const QImage shot = tip->grab().toImage();
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(0, 255, 0));
  EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(0, 255, 0));
  EXPECT_TRUE(tip->mask().isEmpty());

  // A balloon with a pointer is cut to its outline.
  Set("b3", "ELEMENT", "OK");
  Set("b3", "TYP", "1");
  Set("b3", "ELEMENT", "OK");
  TipOf("b3")->ShowFor(QPoint(100, 100));
  EXPECT_FALSE(TipOf("b3")->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(
      TipOf("b3")->mask().contains(QPoint(TipOf("b3")->width() / 2, TipOf("b3")->height() / 2)));
}

TEST_F(Balloons, AnElementsTipComesAfterItsDelayAndGoesAfterItsVisibleTime) {
  SetOnElement(*button_, "TEXT", "Hilfe zum Knopf");
  SetOnElement(*button_, "VERZÖGERUNG", "0.1");
  SetOnElement(*button_, "SICHTBARZEIT", "0.3");
  BalloonTip* tip = TipOf("OK");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SubstBalloonProps("OK", "ELEMENT"), std::to_string(button_->Handle()));
  // The delay and visible time set before the last ELEMENT act.
  SetOnElement(*button_, "ELEMENT", std::to_string(button_->Handle()));
  tip = TipOf("OK");
  Enter(*button_->Widget());
  PumpFor(milliseconds(40));
  EXPECT_FALSE(tip->isVisible());
  EXPECT_TRUE(PumpUntil([tip] { return tip->isVisible(); }));
  EXPECT_EQ(tip->Look().text, "Hilfe zum Knopf");
  EXPECT_TRUE(PumpUntil([tip] { return !tip->isVisible(); }));

  // Leaving before the delay ends shows nothing.
  Enter(*button_->Widget());
  PumpFor(milliseconds(30));
  Leave(*button_->Widget());
  PumpFor(milliseconds(200));
  EXPECT_FALSE(tip->isVisible());

  // ZEIGEN has no effect on an element's tip.
  Set("OK", "ZEIGEN", "1");
  EXPECT_FALSE(tip->isVisible());
}

TEST_F(Balloons, AnUnloadedElementTakesItsShownTipAlong) {
  SetOnElement(*button_, "VERZÖGERUNG", "0");
  BalloonTip* tip = TipOf("OK");
  ASSERT_NE(tip, nullptr);
  Enter(*button_->Widget());
  ASSERT_TRUE(PumpUntil([tip] { return tip->isVisible(); }));
  view_->Form().Unload(*button_);
  Pump();
  EXPECT_FALSE(tip->isVisible());
  // The balloon is still there and takes settings.
  Set("OK", "TEXT", "danach");
  Set("OK", "ZEIGEN", "1");
  EXPECT_EQ(SubstBalloonProps("OK", "TEXT"), "danach");
}

TEST_F(Balloons, AWindowTipIsPlacedByTheScriptAndShownAndHiddenByIt) {
  Set("w", "TEXT", "Hier");
  Set("w", "FENSTER", "Haupt");
  BalloonTip* tip = TipOf("w");
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->isVisible());
  Set("w", "ZEIGENANPOSITION", "10");  // one value: nothing
  EXPECT_FALSE(tip->isVisible());
  // 10 mm / 5 mm at 96 dpi.
  const QPoint spot = view_->Form().Widget()->mapToGlobal(QPoint(38, 19));
  Set("w", "ZEIGENANPOSITION", "10;5");
  ASSERT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->geometry().top(), spot.y());
  EXPECT_TRUE(tip->geometry().left() <= spot.x() && spot.x() <= tip->geometry().right());
  Set("w", "ZEIGEN", "0");
  EXPECT_FALSE(tip->isVisible());
  Set("w", "ZEIGEN", "1");
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->geometry().top(), spot.y());
  Set("w", "FENSTER", "gibtsnicht");
  EXPECT_EQ(TipOf("w"), tip);
}

TEST_F(Balloons, LiveTipsTakeColoursAndTextAtOnceAndATitleOnlyWithAnIcon) {
  Set("t", "FENSTER", "Haupt");
  BalloonTip* tip = TipOf("t");
  ASSERT_NE(tip, nullptr);
  const struct {
    const char* property;
    const char* value;
    QString title;
    int icon;
    QString text;
    int32_t backColor;
  } steps[] = {
      {"TEXT", "neu", "", 0, "neu", 0},
      {"HINTERGRUNDFARBE", "$255", "", 0, "neu", 255},
      {"TITEL", "Titel", "", 0, "neu", 255},
      {"ICON", "2", "Titel", 2, "neu", 255},
      {"TITEL", "Anders", "Anders", 2, "neu", 255},
      {"TYP", "0", "Anders", 2, "neu", 255},
  };
  for (const auto& step : steps) {
    Set("t", step.property, step.value);
    EXPECT_EQ(tip->Look().title, step.title) << step.property;
    EXPECT_EQ(tip->Look().icon, step.icon) << step.property;
    EXPECT_EQ(tip->Look().text, step.text) << step.property;
    EXPECT_EQ(tip->Look().backColor, step.backColor) << step.property;
    EXPECT_TRUE(tip->Look().balloonShape) << step.property;
  }
  Set("t", "FENSTER", "Haupt");
  EXPECT_FALSE(TipOf("t")->Look().balloonShape);
}

TEST_F(Balloons, ATextFieldsBalloonShowsBelowItUntilTheUserTypes) {
  view_->Form().Widget()->activateWindow();
  SetElementProps(*field_, "BALLOON", "\"Titel;x\";;1", "Eingabe");
  BalloonTip* tip = ShownEditBalloon();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Look().title, "Titel;x");
  EXPECT_EQ(tip->Look().text, " ");
  EXPECT_EQ(tip->Look().icon, 1);
  const QPoint fieldBottom = field_->Widget()->mapToGlobal(QPoint(0, field_->Widget()->height()));
  EXPECT_EQ(tip->geometry().top(), fieldBottom.y());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(field_->Widget(), &key);
  EXPECT_EQ(ShownEditBalloon(), nullptr);

  // A button is no text field: it shows none.
  SetElementProps(*button_, "BALLOON", "Titel;Text;1", "OK");
  EXPECT_EQ(ShownEditBalloon(), nullptr);
}

}  // namespace
}  // namespace qz::test
