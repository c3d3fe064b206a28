// Elements that move by themselves, stepped by hand with a test clock: the
// definitions and their bad fields, arrival and its labels, the keywords that
// pause, resume and stop, the flags, collisions, and the table that the labels
// of a running tick may change but neither grow nor empty.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/expressions/units.h"
#include "core/run/lifecycle.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "support/event_pump.h"
#include "support/view_fixture.h"
#include "window_commands/animation/animate_element.h"
#include "window_commands/animation/animation_table.h"
#include "window_commands/animation/animation_tick.h"
#include "window_commands/element_props/element_slots.h"
#include "windows/forms/handles.h"

namespace qz::test {
namespace {

using forms::Control;
using forms::ControlKind;

constexpr double kTick = 0.02;

class ElementAnimation : public ViewFixture {
 protected:
  ElementAnimation() {
    StartRun();
    SetAnimationClock([this] { return now_; });
    view_ = NewView("W");
    view_->Form().SetInnerMm(200, 150);
    Views().gCurrentView = view_;
  }

  Control* Add(const std::string& id, const QRectF& mm = {10, 10, 10, 10}) {
    Control* control = view_->Form().Load(ControlKind::kLabel);
    control->SetTag(id);
    control->SetGeometry(mm);
    control->SetVisible(true);
    return control;
  }
  // Routines are indexed as the run's start indexes them.
  void Routines(const std::vector<std::string>& names) {
    for (const std::string& name : names) AddRoutine(name);
    FindLabel("-");
  }
  // Steps the clock and the tick until the time has passed or nothing moves.
  void Advance(double seconds) {
    for (double end = now_ + seconds; now_ < end - 1e-9 && !Table().empty();) {
      now_ += kTick;
      AnimationTick();
    }
  }
  static std::vector<AnimationEntry>& Table() { return Animations().gAnimations; }
  static QPointF Place(const Control& c) { return c.Geometry().topLeft(); }
  static std::string Var(const std::string& name) {
    return CurrentScript().Variables->GetVar(name);
  }
  // The error number an animation command raises, 0 when it works.
  static int Outcome(Control& element, const std::string& text) {
    try {
      AnimateElement(element, text);
    } catch (const ScriptFault& fault) {
      return fault.Number();
    }
    return 0;
  }

  double now_ = 5000;
  std::shared_ptr<F_View> view_;
};

TEST_F(ElementAnimation, DefinitionsSetTargetSpeedAccelerationAndFlags) {
  const struct {
    std::string text;
    float targetX, targetY, speed, acceleration;
    int32_t flags;
  } cases[] = {
      {"100;50", 100, 50, 5, 0, 0},
      {"100,50,20,3,1", 100, 50, 20, 3, 1},     // "," without ";"
      {"30;;0.2", 30, 10, 1, 0, 0},             // speed below 1
      {";40;900", 10, 40, 500, 0, 0},           // speed above 500
      {"5;5;0", 5, 5, 5, 0, 0},                 // speed 0
      {"5;5;-3", 5, 5, 1, 0, 0},                // negative speed
      {"abc;x1;y;z;q", 0, 0, 5, 0, 0},          // no numbers
      {"1;2;3;4;5;6", 1, 2, 3, 4, 5},           // a sixth field
      {"90\xB0;30;10", 40, 10, 10, 0, 0},       // direction and distance
      {"180\xB0;20", 10, 30, 5, 0, 0},          // down
      {"\xB0;20", 10, -10, 5, 0, 0},            // no number before the sign: up
      {"0\xB0", 10, 10 - 10000, 5, 0, 0},       // no distance
      {" 2*10 ; 5+5 ; 4*2 ", 20, 10, 8, 0, 0},  // expressions, blanks
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    SetAnimationClock([this] { return now_; });
    view_ = NewView("W");
    Control* e = Add("E");
    ElementSlots().AnimateElement(*e, c.text);
    ASSERT_EQ(Table().size(), 1U) << c.text;
    const AnimationEntry& entry = Table()[0];
    EXPECT_NEAR(entry.TargetX, c.targetX, 1e-3) << c.text;
    EXPECT_NEAR(entry.TargetY, c.targetY, 1e-3) << c.text;
    EXPECT_FLOAT_EQ(entry.Speed, c.speed) << c.text;
    EXPECT_FLOAT_EQ(entry.Acceleration, c.acceleration) << c.text;
    EXPECT_EQ(entry.Flags, c.flags) << c.text;
    EXPECT_EQ(entry.LastTime, now_) << c.text;
    EXPECT_TRUE(AnimationTimerActive()) << c.text;
  }
}

TEST_F(ElementAnimation, AnElementArrivesOnItsTargetAndRunsItsEndLabelOnce) {
  Routines({"Anzeige_Element_E_AnimationsEnde"});
  Control* e = Add("E");
  AnimateElement(*e, "100;50");
  // sqrt(90^2 + 40^2) = 98.49 mm at 5 mm per second: 19.70 seconds.
  Advance(19.6);
  EXPECT_TRUE(ran_.empty());
  const QPointF midway = Place(*e);
  EXPECT_GT(midway.x(), 99.0);
  EXPECT_NEAR((midway.y() - 10) / (midway.x() - 10), 40.0 / 90.0, 1e-3);
  Advance(0.12);
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Element_E_AnimationsEnde"});
  EXPECT_EQ(Place(*e), QPointF(100, 50));
  EXPECT_EQ(Var("AnimationsEndeID"), "E");
  EXPECT_TRUE(Table().empty());
  EXPECT_FALSE(AnimationTimerActive());
  Advance(1);
  EXPECT_EQ(ran_.size(), 1U);
}

TEST_F(ElementAnimation, TheEndLabelWithParenthesesComesFirst) {
  Routines({"Anzeige_Element(E)_AnimationsEnde", "Anzeige_Element_E_AnimationsEnde"});
  AnimateElement(*Add("E"), "90\xB0;30;10");
  Advance(2.9);
  EXPECT_TRUE(ran_.empty());
  Advance(0.2);
  EXPECT_EQ(ran_, std::vector<std::string>{"Anzeige_Element(E)_AnimationsEnde"});
}

TEST_F(ElementAnimation, MovementsStepBySpeedTimesElapsedTime) {
  const struct {
    std::string text;
    double seconds;
    QPointF expected;
  } cases[] = {
      {"90\xB0;30;10", 1.0, {20, 10}},
      {"90\xB0;30;10", 3.2, {40, 10}},  // stops on the target
      {"10;110;20", 2.0, {10, 50}},
      {"10;110;10;5", 2.0, {10, 39.9}},  // speed 10 + 5 per second: 20 mm plus the gain
      {"10;10", 5.0, {10, 10}},          // already there: never moves
  };
  for (const auto& c : cases) {
    Table().clear();
    Control* e = Add("E" + std::to_string(&c - cases));
    AnimateElement(*e, c.text);
    Advance(c.seconds);
    EXPECT_NEAR(Place(*e).x(), c.expected.x(), 0.3) << c.text;
    EXPECT_NEAR(Place(*e).y(), c.expected.y(), 0.3) << c.text;
  }
}

TEST_F(ElementAnimation, FlagFourEndsOnceTheElementLeftItsParent) {
  Routines({"Anzeige_Element_E_AnimationsEnde"});
  Control* e = Add("E");  // top 10, height 10: wholly outside above top -10
  AnimateElement(*e, "0\xB0;;10;;4");
  Advance(1.9);
  EXPECT_TRUE(ran_.empty());
  Advance(0.2);
  EXPECT_EQ(ran_.size(), 1U);
  // Arrival puts the element on its target.
  EXPECT_NEAR(Place(*e).y(), 10 - 10000, 1e-3);
}

TEST_F(ElementAnimation, WithoutFlagFourTheElementGoesOnOutside) {
  Control* e = Add("E");
  AnimateElement(*e, "0\xB0;;10");
  Advance(5);
  EXPECT_EQ(Table().size(), 1U);
  EXPECT_NEAR(Place(*e).y(), -40, 0.3);
}

TEST_F(ElementAnimation, PauseTwiceGivesTheSpeedBackAndWeiterResumesWithoutAJump) {
  Control* e = Add("E");
  AnimateElement(*e, "90\xB0;100;10");
  Advance(1);
  AnimateElement(*e, "PAUSE");
  EXPECT_FLOAT_EQ(Table()[0].Speed, -10);
  Advance(2);
  EXPECT_NEAR(Place(*e).x(), 20, 0.3);
  AnimateElement(*e, "PAUSE");
  EXPECT_FLOAT_EQ(Table()[0].Speed, 10);
  AnimateElement(*e, "pause");
  now_ += 5;
  AnimateElement(*e, "WEITER");
  EXPECT_EQ(Table()[0].LastTime, now_);
  Advance(1);
  EXPECT_NEAR(Place(*e).x(), 30, 0.3);
}

TEST_F(ElementAnimation, AllePauseHaltsEverythingUntilAlleWeiter) {
  Control* a = Add("A");
  Control* b = Add("B", {10, 40, 10, 10});
  AnimateElement(*a, "90\xB0;100;10");
  AnimateElement(*b, "90\xB0;100;10");
  AnimateElement(*a, "ALLEPAUSE");
  EXPECT_FALSE(AnimationTimerActive());
  AnimateElement(*a, "WEITER");
  EXPECT_FALSE(AnimationTimerActive());  // one element's WEITER leaves the tick off
  now_ += 3;
  AnimateElement(*b, "ALLEWEITER");
  EXPECT_TRUE(AnimationTimerActive());
  EXPECT_EQ(Table()[0].LastTime, now_);
  EXPECT_EQ(Table()[1].LastTime, now_);
  Advance(1);
  EXPECT_NEAR(Place(*a).x(), 20, 0.3);
  EXPECT_NEAR(Place(*b).x(), 20, 0.3);
}

TEST_F(ElementAnimation, KeywordsForAnElementWithoutMovementDoNothing) {
  Control* moving = Add("M");
  Control* still = Add("S", {50, 50, 10, 10});
  AnimateElement(*moving, "90\xB0;100;10");
  for (const char* keyword : {"STOPP", "STOP", "PAUSE", "WEITER"}) {
    AnimateElement(*still, keyword);
    ASSERT_EQ(Table().size(), 1U) << keyword;
    EXPECT_FLOAT_EQ(Table()[0].Speed, 10) << keyword;
  }
}

TEST_F(ElementAnimation, StopAndAnEmptyTextEndTheMovementAtTheNextTickWithoutLabels) {
  Routines({"Anzeige_Element_E_AnimationsEnde"});
  for (const char* text : {"STOPP", "stop", "", "   "}) {
    Control* e = Add("E");
    AnimateElement(*e, "90\xB0;100;10");
    AnimateElement(*e, text);
    EXPECT_EQ(Table().size(), 1U) << text;
    Advance(kTick);
    EXPECT_TRUE(Table().empty()) << text;
    EXPECT_NEAR(Place(*e).x(), 10, 1e-3) << text;
  }
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ElementAnimation, AllesStoppEmptiesTheTableWithoutLabels) {
  Routines({"Anzeige_Element_A_AnimationsEnde"});
  Control* a = Add("A");
  AnimateElement(*a, "90\xB0;100;10");
  AnimateElement(*Add("B", {10, 40, 10, 10}), "90\xB0;100;10");
  for (const char* keyword : {"ALLESSTOPP", "allestop"}) {
    AnimateElement(*a, keyword);
    EXPECT_TRUE(Table().empty()) << keyword;
    EXPECT_FALSE(AnimationTimerActive()) << keyword;
  }
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ElementAnimation, FlagTwoUnloadsTheElementAfterItsEndLabel) {
  Routines({"Anzeige_Element_E_AnimationsEnde"});
  Control* e = Add("E");
  const int64_t handle = e->Handle();
  bool existedInLabel = false;
  OnWork("Anzeige_Element_E_AnimationsEnde",
         [&] { existedInLabel = forms::ControlByHandle(handle) != nullptr; });
  AnimateElement(*e, "90\xB0;10;10;;2");
  Advance(1.1);
  EXPECT_TRUE(existedInLabel);
  EXPECT_EQ(forms::ControlByHandle(handle), nullptr);
}

TEST_F(ElementAnimation, AnUnloadedElementLosesItsEntry) {
  Control* gone = Add("G");
  Control* other = Add("O", {10, 40, 10, 10});
  AnimateElement(*gone, "90\xB0;100;10");
  AnimateElement(*other, "90\xB0;100;10");
  view_->Form().Unload(*gone);
  Advance(kTick);
  ASSERT_EQ(Table().size(), 1U);
  EXPECT_EQ(Table()[0].Element, other->Handle());
}

TEST_F(ElementAnimation, CollisionsRunTheirLabelEveryTickAndFlagEightStops) {
  Routines({"Anzeige_Element_A_AnimationsKollision"});
  std::vector<std::string> lists;
  OnWork("Anzeige_Element_A_AnimationsKollision",
         [&] { lists.push_back(Var("AnimationsKollisionen")); });
  Control* a = Add("A", {10, 10, 10, 10});
  Add("B", {15, 15, 10, 10});
  Add("C", {100, 100, 5, 5});
  AnimateElement(*a, "90\xB0;100;1");
  Advance(3 * kTick);
  EXPECT_EQ(lists, std::vector<std::string>(3, "B"));
  EXPECT_EQ(view_->ButtonID, "A");
  lists.clear();
  AnimateElement(*a, "90\xB0;100;1;;8");
  Advance(kTick);
  EXPECT_EQ(lists, std::vector<std::string>{"B"});
  Advance(kTick);  // stopped: the next tick removes it
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(lists.size(), 1U);
}

TEST_F(ElementAnimation, FlagOneLeavesTheElementOutOfTheCollisionTest) {
  Routines({"Anzeige_Element_A_AnimationsKollision"});
  Control* a = Add("A", {10, 10, 10, 10});
  Add("B", {15, 15, 10, 10});
  AnimateElement(*a, "90\xB0;100;1;;1");
  Advance(3 * kTick);
  EXPECT_TRUE(ran_.empty());
}

TEST_F(ElementAnimation, WithoutACollisionLabelNoCollisionIsTested) {
  Routines({"Anzeige_Element_A_Klick"});
  Control* a = Add("A", {10, 10, 10, 10});
  Add("B", {15, 15, 10, 10});
  AnimateElement(*a, "90\xB0;100;1;;8");
  Advance(3 * kTick);
  EXPECT_EQ(Table().size(), 1U);  // flag 8 never met a collision
}

TEST_F(ElementAnimation, TheRunningTickHoldsTheTableForTheEndLabel) {
  const struct {
    std::string command;
    bool onNewElement;
    int error;
  } cases[] = {
      {"ALLESSTOPP", false, err::kArrayLocked},
      {"90\xB0;10;10", true, err::kArrayLocked},
      {"STOPP", false, 0},
      {"PAUSE", false, 0},
      {"WEITER", false, 0},
      {"0\xB0;10;10", false, 0},  // a new movement for an element that has one
      {"", true, err::kArrayLocked},
  };
  for (const auto& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    StartRun();
    SetAnimationClock([this] { return now_; });
    view_ = NewView("W");
    Routines({"Anzeige_Element_E_AnimationsEnde"});
    Control* e = Add("E");
    Control* other = Add("O", {10, 40, 10, 10});
    Control* fresh = Add("F", {10, 80, 10, 10});
    AnimateElement(*other, "90\xB0;100;10");
    int error = -1;
    OnWork("Anzeige_Element_E_AnimationsEnde",
           [&] { error = Outcome(c.onNewElement ? *fresh : *other, c.command); });
    AnimateElement(*e, "90\xB0;1;10");
    Advance(0.2);
    EXPECT_EQ(error, c.error) << c.command;
    // The tick goes on with the entry the label could not remove.
    EXPECT_EQ(FindAnimation(fresh->Handle()), -1) << c.command;
    EXPECT_FALSE(Animations().held) << c.command;
  }
}

TEST_F(ElementAnimation, TheCollisionPassSurvivesLabelsThatRemoveEntries) {
  Routines({"Anzeige_Element_A_AnimationsKollision", "Anzeige_Element_B_AnimationsKollision",
            "Anzeige_Element_C_AnimationsKollision"});
  Control* a = Add("A", {10, 10, 10, 10});
  Control* b = Add("B", {15, 15, 10, 10});
  Control* c = Add("C", {18, 18, 10, 10});
  int addError = -1;
  OnWork("Anzeige_Element_A_AnimationsKollision", [&] {
    AnimateElement(*a, "ALLESSTOPP");
    addError = Outcome(*b, "90\xB0;100;1");  // the table is free here
  });
  AnimateElement(*a, "90\xB0;100;1");
  AnimateElement(*b, "90\xB0;100;1");
  AnimateElement(*c, "90\xB0;100;1");
  Advance(kTick);
  EXPECT_EQ(addError, 0);
  // A emptied the table and B started again; C's entry was gone.
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Element_A_AnimationsKollision",
                                            "Anzeige_Element_B_AnimationsKollision"}));
  ASSERT_EQ(Table().size(), 1U);
  EXPECT_EQ(Table()[0].Element, b->Handle());
}

TEST_F(ElementAnimation, TheRunPreparationEmptiesTheTable) {
  AnimateElement(*Add("E"), "90\xB0;100;10");
  for (const auto& step : Lifecycle().onPrepareRun) step();
  EXPECT_TRUE(Table().empty());
  EXPECT_FALSE(AnimationTimerActive());
}

TEST_F(ElementAnimation, TheServiceWindowsTimerStepsTheMovement) {
  SetAnimationClock({});
  Control* e = Add("E");
  AnimateElement(*e, "90\xB0;2;100");
  PumpUntil([&] { return Table().empty(); });
  EXPECT_EQ(Place(*e), QPointF(12, 10));
}

}  // namespace
}  // namespace qz::test
