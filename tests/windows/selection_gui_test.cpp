// The mouse on the bare surface of a script window as a user drives it on the
// offscreen platform: the selection rectangle with its labels and the values a
// script reads and sets, the rubber band that leaves the drawing as it was, the
// cancelled start, other buttons, and the designer frames that the pointer finds,
// drags and loses. Labels read and set the window's fields through the script's
// own references and assignments.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QtTest/QTest>
#include <optional>
#include <string>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/mouse_button.h"
#include "core/substitution/substitution.h"
#include "model/script/script_state.h"
#include "platform/text/number.h"
#include "support/view_fixture.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"
#include "windows/forms/form_units.h"
#include "windows/forms/mouse_pointer.h"
#include "windows/forms/surface.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

struct Mm {
  double x = 0;
  double y = 0;
};

// A point in millimetres as the window's pixels, with their fractions.
QPointF Pixels(Mm mm) {
  return {mm.x * kTwipsPerMm / Units().twipsPerPixelX, mm.y * kTwipsPerMm / Units().twipsPerPixelY};
}

class WindowMouse : public ViewFixture {
 protected:
  WindowMouse() {
    RegisterSysVars();
    RegisterWindowSysVars();
    StartRun();
  }

  std::shared_ptr<F_View> Window(const std::string& tag = {}) {
    auto view = NewView(tag);
    view->Form().SetInnerMm(120, 90);
    Views().gCurrentView = view;
    return view;
  }
  static void Assign(const std::string& name, const std::string& value) {
    CurrentScript().Variables->SetVar(name, value);
  }
  static std::string Read(const std::string& reference) { return SubstVars(reference); }

  // A mouse event of the window at a point in millimetres; held are the buttons
  // down after it.
  static void Mouse(F_View& view, QEvent::Type type, Mm at, Qt::MouseButton button,
                    Qt::MouseButtons held) {
    QWidget* window = view.Form().Widget();
    const QPointF px = Pixels(at);
    QMouseEvent event(type, px, window->mapToGlobal(px), button, held, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
  }
  static void Press(F_View& view, Mm at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::MouseButtons held = Qt::LeftButton) {
    Mouse(view, QEvent::MouseButtonPress, at, button, held);
  }
  static void Move(F_View& view, Mm at, Qt::MouseButtons held = Qt::LeftButton) {
    Mouse(view, QEvent::MouseMove, at, Qt::NoButton, held);
  }
  static void Release(F_View& view, Mm at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons held = Qt::NoButton) {
    Mouse(view, QEvent::MouseButtonRelease, at, button, held);
  }

  static Control* Frame(F_View& view, const std::string& tag, const QRectF& mm) {
    Control* frame = view.Form().Load(ControlKind::kShape);
    frame->SetTag(tag);
    frame->SetGeometry(mm);
    frame->SetVisible(true);
    return frame;
  }

  void AddRoutines(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddRoutine(name);
  }

  // What the selection labels saw of the window's fields, through references.
  std::vector<std::string> seen_;
  void RecordSelection(const std::string& routine) {
    OnWork(routine, [this] {
      seen_.push_back(
          Read("[Anzeige.AUSWAHL_X] [Anzeige.Auswahl_Y] [Anzeige.auswahl_breite] "
               "[Anzeige.AUSWAHL_H\xD6HE] [Anzeige.AUSWAHL_STOPP]"));
    });
  }
};

const std::vector<std::string> kSelectionLabels = {"Anzeige_Auswahl_Start", "Anzeige_Auswahl_Ende",
                                                   "Anzeige_Zeigerknopf_rot",
                                                   "Anzeige_Maustaste_oben"};

TEST_F(WindowMouse, ASelectionReportsItsStartAndExtentInMillimetres) {
  const struct {
    std::string tag;
    Mm from, to;
    std::string start, end;
  } cases[] = {
      {"", {10, 10}, {30, 25}, "10 10 0 0 0", "10 10 20 15 0"},
      {"W", {30, 25}, {10, 10}, "30 25 0 0 0", "30 25 -20 -15 0"},      // up and to the left
      {"", {10, 10}, {500, -3.5}, "10 10 0 0 0", "10 10 490 -13.5 0"},  // out of the window
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    RegisterSysVars();
    RegisterWindowSysVars();
    StartRun();
    seen_.clear();
    AddRoutines(kSelectionLabels);
    AddRoutines({"Anzeige(W)_Auswahl_Start", "Anzeige(W)_Auswahl_Ende"});
    for (const char* routine : {"Anzeige_Auswahl_Start", "Anzeige_Auswahl_Ende",
                                "Anzeige(W)_Auswahl_Start", "Anzeige(W)_Auswahl_Ende"}) {
      RecordSelection(routine);
    }
    auto view = Window(c.tag);
    view->EnableSelection = true;
    Press(*view, c.from);
    Move(*view, {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2});
    Move(*view, c.to);
    Release(*view, c.to);
    const std::string prefix = c.tag.empty() ? "Anzeige_" : "Anzeige(" + c.tag + ")_";
    EXPECT_EQ(ran_, (std::vector<std::string>{prefix + "Auswahl_Start", prefix + "Auswahl_Ende"}));
    EXPECT_EQ(seen_, (std::vector<std::string>{c.start, c.end}));
    EXPECT_EQ(gMouseButton(), 1);
    view->Form().Close(forms::unload::kProgram);
  }
}

TEST_F(WindowMouse, TheRubberBandFollowsThePointerAndLeavesTheDrawingAsItWas) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  forms::Surface* surface = view->Form().Widget();
  // A drawing under the band, and an element the release happens over.
  surface->Image().fill(Qt::transparent);
  {
    QPainter painter(&surface->Image());
    painter.fillRect(QRect(20, 20, 80, 60), QColor(200, 30, 30));
  }
  Control* button = view->Form().Load(ControlKind::kButton);
  button->SetTag("Knopf");
  button->SetGeometry({60, 40, 20, 10});
  button->SetVisible(true);
  const QImage drawing = surface->Image().copy();
  const QImage shown = surface->grab().toImage();

  const QPoint start = Pixels({10, 10}).toPoint();
  const QPoint over = Pixels({70, 45}).toPoint();  // over the button
  QTest::mousePress(surface, Qt::LeftButton, {}, start);
  QTest::mouseMove(surface, Pixels({40, 30}).toPoint());
  const std::optional<SelectionCorners> band = surface->SelectionBand();
  ASSERT_TRUE(band.has_value());
  EXPECT_EQ(QPoint(band->x1, band->y1), start);
  EXPECT_EQ(QPoint(band->x2, band->y2), Pixels({40, 30}).toPoint());
  EXPECT_NE(surface->grab().toImage(), shown);
  EXPECT_EQ(surface->Image(), drawing);  // shown over the drawing, never drawn into it
  QTest::mouseMove(surface, over);
  EXPECT_EQ(QPoint(surface->SelectionBand()->x2, surface->SelectionBand()->y2), over);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, over);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Auswahl_Start", "Anzeige_Auswahl_Ende"}));
  EXPECT_FALSE(surface->SelectionBand().has_value());
  EXPECT_EQ(surface->Image(), drawing);
  EXPECT_EQ(surface->grab().toImage(), shown);
  EXPECT_NEAR(StrToNumber(view->Auswahl_Breite), 60, 0.3);
  EXPECT_NEAR(StrToNumber(view->Auswahl_Höhe), 35, 0.3);
}

TEST_F(WindowMouse, ACancelledStartDrawsNothingAndItsReleaseIsAnOrdinaryOne) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  view->MoveDirect = true;
  OnWork("Anzeige_Auswahl_Start", [] { Assign("Anzeige.AUSWAHL_STOPP", "1"); });
  Press(*view, {10, 10});
  Move(*view, {30, 25});
  EXPECT_FALSE(view->Form().Widget()->SelectionBand().has_value());
  Release(*view, {30, 25});
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Auswahl_Start", "Anzeige_Maustaste_oben"}));
  EXPECT_EQ(view->Auswahl_Stopp, 1);
  EXPECT_EQ(view->Auswahl_Breite, "0");  // no selection moved on
  // The next start clears the stop again.
  OnWork("Anzeige_Auswahl_Start", [] {});
  ran_.clear();
  Press(*view, {10, 10});
  EXPECT_EQ(view->Auswahl_Stopp, 0);
  EXPECT_TRUE(view->Form().Widget()->SelectionBand().has_value());
}

TEST_F(WindowMouse, OtherButtonsGiveTheOrdinaryLabelsAlsoDuringASelection) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  Press(*view, {10, 10}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(gMouseButton(), 2);
  Move(*view, {30, 30}, Qt::RightButton);
  Release(*view, {30, 30}, Qt::RightButton);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Zeigerknopf_rot", "Anzeige_Maustaste_oben"}));
  EXPECT_FALSE(view->Form().Widget()->SelectionBand().has_value());

  // The right button pressed and released while the left one drags a selection.
  ran_.clear();
  Press(*view, {10, 10});
  Move(*view, {20, 20});
  Press(*view, {20, 20}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  Move(*view, {25, 25}, Qt::LeftButton | Qt::RightButton);  // two buttons: no left drag
  Release(*view, {25, 25}, Qt::RightButton, Qt::LeftButton);
  Move(*view, {30, 30});
  Release(*view, {30, 30});
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Auswahl_Start", "Anzeige_Zeigerknopf_rot",
                                            "Anzeige_Maustaste_oben", "Anzeige_Auswahl_Ende"}));
  EXPECT_EQ(view->Auswahl_Breite, "20");
}

TEST_F(WindowMouse, ASelectionSwitchedOffWhileItIsDraggedEndsAsAnOrdinaryRelease) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  OnWork("Anzeige_Auswahl_Start", [] { Assign("Anzeige.ENABLESELECTION", "0"); });
  Press(*view, {10, 10});
  EXPECT_TRUE(view->Form().Widget()->SelectionBand().has_value());
  Move(*view, {30, 25});
  Release(*view, {30, 25});
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Auswahl_Start", "Anzeige_Maustaste_oben"}));
  EXPECT_FALSE(view->Form().Widget()->SelectionBand().has_value());
  EXPECT_EQ(view->Auswahl_Breite, "0");  // the moves no longer reached the selection
  // Switched on again, the next press starts a new selection.
  view->EnableSelection = true;
  OnWork("Anzeige_Auswahl_Start", [] {});
  Press(*view, {40, 40});
  Move(*view, {45, 50});
  EXPECT_EQ(view->Auswahl_Breite, "5");
  EXPECT_EQ(view->Auswahl_Höhe, "10");
}

TEST_F(WindowMouse, AStartLabelThatClosesTheWindowOrUnloadsTheFramesEndsNothingBadly) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  Frame(*view,
        "A\xFF"
        "15",
        {40, 40, 10, 10});
  Frame(*view,
        "B\xFF"
        "48",
        {60, 40, 10, 10});
  OnWork("Anzeige_Auswahl_Start", [] { Assign("Anzeige.DESIGNEROBJEKT().L\xD6SCHEN", "1"); });
  Press(*view, {10, 10});
  Move(*view, {45, 45});
  Release(*view, {45, 45});
  EXPECT_EQ(view->Form().MaxIndex(ControlKind::kShape), 0);
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Auswahl_Start", "Anzeige_Auswahl_Ende"}));

  ran_.clear();
  OnWork("Anzeige_Auswahl_Start", [&view] { view->Form().Close(forms::unload::kProgram); });
  Press(*view, {10, 10});
  Pump();
  EXPECT_TRUE(view->Form().Closed());
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Auswahl_Start"});
}

TEST_F(WindowMouse, ThePointerFindsTheFrameActionsAndShowsThem) {
  auto view = Window();
  Frame(*view,
        "Hidden\xFF"
        "48",
        {10, 10, 20, 20})
      ->SetVisible(false);
  Frame(*view,
        "R\xFF"
        "15",
        {10, 10, 20, 20});
  Frame(*view,
        "M\xFF"
        "48",
        {50, 10, 20, 20});
  const struct {
    Mm at;
    int16_t frame;
    int32_t action;
    int pointer;
  } cases[] = {
      {{10.1, 20}, 2, 1, 9}, {{10.1, 10.1}, 2, 5, 8}, {{30, 30.1}, 2, 10, 8},
      {{20, 20}, 0, 0, 0},   {{60, 20}, 3, 48, 15},   {{90, 20}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Move(*view, c.at, Qt::NoButton);
    EXPECT_EQ(view->CurrentDesignerImage, c.frame) << c.at.x << "/" << c.at.y;
    EXPECT_EQ(view->CurrentDesignerAction, c.action) << c.at.x << "/" << c.at.y;
    EXPECT_EQ(forms::MousePointerOf(*view->Form().Widget()), c.pointer) << c.at.x << "/" << c.at.y;
    EXPECT_EQ(Read("[Anzeige.DESIGNOBJEKT] [Anzeige.DESIGNAKTION]"),
              FormatNumber(c.frame) + " " + FormatNumber(c.action));
  }
}

TEST_F(WindowMouse, ADraggedFrameFollowsThePointerBetweenItsLabels) {
  AddRoutines({"Anzeige_DesignerAktionStart", "Anzeige_DesignerAktionEnde",
               "Anzeige_Zeigerknopf_rot", "Anzeige_Maustaste_oben"});
  auto view = Window();
  Control* frame = Frame(*view,
                         "R\xFF"
                         "15",
                         {10, 10, 20, 20});
  const struct {
    Mm grab, to;
    QRectF after;
  } cases[] = {
      {{30, 20}, {45, 22}, {10, 10, 35, 20}},  // the right edge
      {{10, 20}, {60, 20}, {60, 10, 0, 20}},   // the left edge past the right one
      // A frame of no width: both side edges and the bottom one.
      {{60, 30}, {65, 40}, {65, 10, 0, 30}},
  };
  for (const auto& c : cases) {
    ran_.clear();
    Move(*view, c.grab, Qt::NoButton);
    ASSERT_GT(view->CurrentDesignerAction, 0) << c.grab.x << "/" << c.grab.y;
    Press(*view, c.grab);
    Move(*view, c.to);
    Release(*view, c.to);
    EXPECT_EQ(ran_,
              (std::vector<std::string>{"Anzeige_DesignerAktionStart", "Anzeige_Zeigerknopf_rot",
                                        "Anzeige_DesignerAktionEnde", "Anzeige_Maustaste_oben"}));
    const QRectF mm = frame->Geometry();
    EXPECT_NEAR(mm.x(), c.after.x(), 1e-4);
    EXPECT_NEAR(mm.y(), c.after.y(), 1e-4);
    EXPECT_NEAR(mm.width(), c.after.width(), 1e-4);
    EXPECT_NEAR(mm.height(), c.after.height(), 1e-4);
  }
  // Moving the whole frame keeps the point where it was taken.
  Control* mover = Frame(*view,
                         "M\xFF"
                         "48",
                         {80, 50, 20, 20});
  Move(*view, {85, 55}, Qt::NoButton);
  Press(*view, {85, 55});
  Move(*view, {90, 70});
  EXPECT_NEAR(mover->Geometry().x(), 85, 1e-4);
  EXPECT_NEAR(mover->Geometry().y(), 65, 1e-4);
  Release(*view, {90, 70});
  EXPECT_EQ(Read("[Anzeige.DESIGNEROBJEKT(M).X]"), "85");
}

TEST_F(WindowMouse, AFrameThatGoesWhileItIsDraggedEndsTheDrag) {
  AddRoutines({"Anzeige_DesignerAktionStart", "Anzeige_Maustaste_oben"});
  auto view = Window();
  Control* frame = Frame(*view,
                         "R\xFF"
                         "15",
                         {10, 10, 20, 20});
  OnWork("Anzeige_DesignerAktionStart", [&] { view->Form().Unload(*frame); });
  Move(*view, {30, 20}, Qt::NoButton);
  Press(*view, {30, 20});
  Move(*view, {40, 20});
  EXPECT_EQ(view->CurrentDesignerAction, 0);
  EXPECT_EQ(view->CurrentDesignerImage, 0);
  // A new frame at the same index is not taken up by the drag.
  Control* next = Frame(*view,
                        "N\xFF"
                        "15",
                        {10, 10, 20, 20});
  Move(*view, {45, 20});
  Release(*view, {45, 20});
  EXPECT_EQ(next->Geometry(), QRectF(10, 10, 20, 20));
  EXPECT_EQ(ran_,
            (std::vector<std::string>{"Anzeige_DesignerAktionStart", "Anzeige_Maustaste_oben"}));
}

TEST_F(WindowMouse, ASelectionThatPassesAFrameLeavesTheFrameWhereItIs) {
  AddRoutines(kSelectionLabels);
  auto view = Window();
  view->EnableSelection = true;
  Control* frame = Frame(*view,
                         "R\xFF"
                         "15",
                         {10, 10, 20, 20});
  Press(*view, {50, 50});
  for (Mm at : {Mm{40, 30}, Mm{30, 20}, Mm{25, 20}, Mm{5, 5}}) Move(*view, at);
  Release(*view, {5, 5});
  EXPECT_EQ(frame->Geometry(), QRectF(10, 10, 20, 20));
  EXPECT_EQ(view->Auswahl_Breite, "-45");
}

}  // namespace
}  // namespace qz::test
