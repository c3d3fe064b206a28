#include "core/views/view_selection.h"

#include <gtest/gtest.h>

#include "core/views/view_registry.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "support/fake_view.h"

namespace qz {
namespace {

using testing::FakeView;
using testing::LoadFakeView;

class ViewSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    haupt_ = LoadFakeView("Haupt");
    zweit_ = LoadFakeView("Zweit");
    dritt_ = LoadFakeView("Dritt");
    Views().gCurrentView = haupt_;
    Views().SetCurrForm = [this](ScriptView* view) { told_.push_back(view); };
  }

  std::string CurrentTag() const {
    return Views().gCurrentView ? Views().gCurrentView->Tag() : "<none>";
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  std::shared_ptr<FakeView> haupt_, zweit_, dritt_;
  std::vector<ScriptView*> told_;
};

TEST_F(ViewSelectionTest, SelectViewWithoutCreating) {
  struct Case {
    const char* name;
    bool found;
    const char* current;  // the current window afterwards
    bool toldPlugins;
  };
  const Case cases[] = {
      {"HAUPT", true, "Haupt", false},  // already current: no notice
      {"", true, "Haupt", false},
      {"zweit", true, "Zweit", true},
      {"Zweit.Element", true, "Zweit", true},  // only the part before "." counts
      {"#3", true, "Dritt", true},
      {"#2x", true, "Zweit", true},  // the number at the start
      {"#9", false, "Haupt", true},
      {"#0", false, "Haupt", true},  // not a number above 0: a name
      {"Nirgends", false, "Haupt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Views().gCurrentView = haupt_;
    told_.clear();
    EXPECT_EQ(SelectView(c.name, false), c.found);
    EXPECT_EQ(CurrentTag(), c.current);
    if (c.toldPlugins) {
      ASSERT_EQ(told_.size(), 1u);
      EXPECT_EQ(told_[0], Views().gCurrentView.get());
    } else {
      EXPECT_TRUE(told_.empty());
    }
  }
}

TEST_F(ViewSelectionTest, SelectViewCreatesAMissingWindowThroughTheFactory) {
  Views().CreateView = [] { return LoadFakeView("neu"); };
  EXPECT_TRUE(SelectView("#9.x", true));
  EXPECT_EQ(CurrentTag(), "#9");  // named as given, cut at "."
  EXPECT_EQ(Views().gViews.size(), 4u);
  EXPECT_EQ(FindView("#9"), Views().gCurrentView);

  EXPECT_TRUE(SelectView("Dritt", true));  // found: nothing made
  EXPECT_EQ(Views().gViews.size(), 4u);
}

TEST_F(ViewSelectionTest, SelectViewFailsWhenNoWindowCanBeMade) {
  EXPECT_FALSE(SelectView("Neu", true));  // the neutral factory makes none
  EXPECT_EQ(CurrentTag(), "Haupt");
}

TEST_F(ViewSelectionTest, SelectViewWithoutAnyWindow) {
  Views().gViews.clear();
  Views().gCurrentView.reset();
  EXPECT_FALSE(SelectView("#1", false));
  EXPECT_FALSE(SelectView("Haupt", false));
  EXPECT_EQ(CurrentTag(), "<none>");
}

TEST_F(ViewSelectionTest, FindViewComparesWholeNamesWithoutRegardToCase) {
  EXPECT_EQ(FindView("haupt"), haupt_);
  EXPECT_EQ(FindView("Haupt.x"), nullptr);  // no "." cut
  EXPECT_EQ(FindView("#1"), nullptr);       // no numbers
  const auto literal = LoadFakeView("#1");
  EXPECT_EQ(FindView("#1"), literal);
  EXPECT_EQ(CurrentTag(), "Haupt");
}

TEST_F(ViewSelectionTest, OnlyAVisibleWindowCountsAsOpen) {
  EXPECT_FALSE(AnyViewVisible());
  zweit_->SetVisible(true);
  EXPECT_TRUE(AnyViewVisible());
  Views().gViews.clear();
  EXPECT_FALSE(AnyViewVisible());
}

class MousePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 100 x 50 pixels of client area at (200, 100) on the screen.
    window_ = LoadFakeView("Haupt", {200, 100});
    other_ = LoadFakeView("Zweit", {0, 0}, {400, 400});
    Views().gCurrentView = window_;
    Views().CursorPos = [this] { return cursor_; };
  }

  Runtime rt_;
  ScopedRuntime use_{rt_};
  std::shared_ptr<FakeView> window_, other_;
  QPoint cursor_;
};

TEST_F(MousePositionTest, InsideMeansWithinTheClientAreaEdgesIncluded) {
  struct Case {
    QPoint cursor;
    bool inside;
  };
  const Case cases[] = {
      {{200, 100}, true},  {{300, 150}, true},  // both edges
      {{301, 120}, false}, {{250, 151}, false}, {{199, 120}, false}, {{250, 99}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::pair(c.cursor.x(), c.cursor.y())));
    cursor_ = c.cursor;
    float x = -1, y = -1;
    int64_t handle = 0;
    EXPECT_EQ(GetViewMousePos(x, y, handle), c.inside);
    EXPECT_EQ(handle, window_->Handle());
    EXPECT_FLOAT_EQ(x, static_cast<float>((c.cursor.x() - 200) * 15 / kTwipsPerMm));
    EXPECT_FLOAT_EQ(y, static_cast<float>((c.cursor.y() - 100) * 15 / kTwipsPerMm));
  }
}

TEST_F(MousePositionTest, AnotherWindowGivesThePositionButTheCurrentWindowTheArea) {
  cursor_ = {150, 40};  // inside the other window, left of the current one's area
  float x = 0, y = 0;
  int64_t handle = other_->Handle();
  EXPECT_FALSE(GetViewMousePos(x, y, handle));
  EXPECT_FLOAT_EQ(x, static_cast<float>(150 * 15 / kTwipsPerMm));
  cursor_ = {20, 10};
  EXPECT_TRUE(GetViewMousePos(x, y, handle));
}

TEST_F(MousePositionTest, NoCurrentWindowOrUnknownHandleIsOutside) {
  float x = 0, y = 0;
  int64_t unknown = 99;
  EXPECT_FALSE(GetViewMousePos(x, y, unknown));
  Views().gCurrentView.reset();
  int64_t handle = 0;
  EXPECT_FALSE(GetViewMousePos(x, y, handle));
}

class ContextWalkerTest : public ::testing::Test {
 protected:
  Runtime rt_;
  ScopedRuntime use_{rt_};
};

TEST_F(ContextWalkerTest, VariableContextsClimbParentLinks) {
  const auto top = std::make_shared<clVarContext>();
  const auto middle = std::make_shared<clVarContext>();
  const auto inner = CurrentScript().Variables;
  int16_t climbed = -1;
  EXPECT_EQ(GetVarContextUp(-1, climbed), inner);  // the main script: its own context
  EXPECT_EQ(climbed, 0);

  inner->ParentContext = middle;
  middle->ParentContext = top;
  struct Case {
    int32_t levels;
    std::shared_ptr<clVarContext> reached;
    int16_t climbed;
  };
  const Case cases[] = {{0, inner, 0}, {1, middle, 1}, {2, top, 2}, {5, top, 2}, {-1, top, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    EXPECT_EQ(GetVarContextUp(c.levels, climbed), c.reached);
    EXPECT_EQ(climbed, c.climbed);
  }
}

TEST_F(ContextWalkerTest, ScriptContextsClimbParentLinks) {
  clScriptContext top;
  clScriptContext middle;
  middle.ParentContext = &top;
  CurrentScript().ParentContext = &middle;
  int16_t climbed = -1;
  EXPECT_EQ(&GetScriptContextUp(5, climbed), &top);
  EXPECT_EQ(climbed, 2);
  EXPECT_EQ(&GetScriptContextUp(1, climbed), &middle);
  EXPECT_EQ(climbed, 1);
  EXPECT_EQ(&GetScriptContextUp(0, climbed), &CurrentScript());
  EXPECT_EQ(climbed, 0);
  CurrentScript().ParentContext = nullptr;
}

TEST_F(ContextWalkerTest, ALoopOfScriptContextsEndsAtTheClimbLimit) {
  clScriptContext other;
  other.ParentContext = &CurrentScript();
  CurrentScript().ParentContext = &other;
  int16_t climbed = 0;
  GetScriptContextUp(-1, climbed);
  EXPECT_EQ(climbed, 32000);
  CurrentScript().ParentContext = nullptr;
}

TEST(BuildObjPath, JoinsTheGivenParts) {
  EXPECT_EQ(BuildObjPath("1", "X", "", "Obj"), "Obj(1).X");
  EXPECT_EQ(BuildObjPath("", "Farbe", "2", "Basis"), "Basis.Farbe(2)");
  EXPECT_EQ(BuildObjPath("a", "b", "c", "O"), "O(a).b(c)");
  EXPECT_EQ(BuildObjPath("", "P", "", ""), ".P");
}

}  // namespace
}  // namespace qz
