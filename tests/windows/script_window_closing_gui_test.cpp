// What closing a script window means: the "Schließen" routine may keep the
// window or the program, closing the last visible top-level window by hand
// during a run ends the program as a user abort, children close afterwards, and
// a window closed by its own labels is never touched again.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <functional>
#include <optional>

#include "core/state/sys_state.h"
#include "model/script/run_state.h"
#include "support/view_fixture.h"
#include "windows/forms/handles.h"

namespace qz::test {
namespace {

const std::string kClose =
    "Anzeige_Schlie\xDF"
    "en";

class Closing : public ViewFixture {
 protected:
  // Closes the window as its close box does; the exit code when the program ended.
  static std::optional<int> CloseByHand(F_View& view) {
    try {
      view.Form().Close(forms::unload::kUser);
    } catch (const ProgramEnded& end) {
      return end.exitCode;
    }
    return std::nullopt;
  }
  bool Ran(const std::string& routine) const {
    return std::find(ran_.begin(), ran_.end(), routine) != ran_.end();
  }
};

enum class Other { kNone, kVisible, kHidden, kChild, kClosing };

struct CloseCase {
  const char* what;
  bool running;
  std::function<void()> routine;  // the body of "Schließen"
  Other other;
  bool stays;
  bool ends;
};

TEST_F(Closing, RulesOfClosingByHand) {
  const auto keepWindow = [] { SysState().KeepWindowOpen = true; };
  const auto keepProgram = [] { SysState().KeepProgramRunning = true; };
  const CloseCase cases[] = {
      {"only window", true, {}, Other::kNone, false, true},
      {"routine keeps the program", true, keepProgram, Other::kNone, false, false},
      {"routine keeps the window", true, keepWindow, Other::kNone, true, false},
      {"another visible top-level window", true, {}, Other::kVisible, false, false},
      {"the other is hidden", true, {}, Other::kHidden, false, true},
      {"the other is its child", true, {}, Other::kChild, false, true},
      {"the other is closing", true, {}, Other::kClosing, false, true},
      {"no run active", false, keepWindow, Other::kNone, false, false},
  };
  for (const CloseCase& c : cases) {
    Restart();
    RegisterWindows();
    RegisterWindowCommands();
    AddRoutine(kClose);
    AddRoutine("Programm_Abbruch");
    if (c.routine) OnWork(kClose, c.routine);
    if (c.running) StartRun();
    auto view = NewView("W");
    std::shared_ptr<F_View> other;
    if (c.other != Other::kNone) other = NewView("O", c.other != Other::kHidden);
    if (c.other == Other::kChild) other->IsChild = "W";
    if (c.other == Other::kClosing) other->IsClosing = true;

    const std::optional<int> exit = CloseByHand(*view);
    EXPECT_EQ(exit.has_value(), c.ends) << c.what;
    EXPECT_EQ(Ran("Programm_Abbruch"), c.ends) << c.what;
    EXPECT_EQ(Ran(kClose), c.running) << c.what;
    if (c.ends) continue;  // the program ended inside the close
    EXPECT_EQ(view->Form().Closed(), !c.stays) << c.what;
    EXPECT_EQ(view->IsClosing, !c.stays) << c.what;
    EXPECT_FALSE(SysState().KeepWindowOpen) << c.what;
    EXPECT_EQ(qz::Run().gEndReason, 1) << c.what;
  }
}

TEST_F(Closing, TheProgramsOwnUnloadNeverAsksNorEnds) {
  AddRoutine(kClose);
  StartRun();
  auto view = NewView("W");
  EXPECT_TRUE(view->Form().Close(forms::unload::kProgram));
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(qz::Run().gEndReason, 2);
  EXPECT_TRUE(OpenViews().empty());
}

TEST_F(Closing, ChildrenCloseAfterwardsThroughTheirOwnClosing) {
  AddRoutine(
      "Anzeige(P)_Schlie\xDF"
      "en");
  AddRoutine(
      "Anzeige(K)_Schlie\xDF"
      "en");
  OnWork(
      "Anzeige(P)_Schlie\xDF"
      "en",
      [] { SysState().KeepProgramRunning = true; });
  OnWork(
      "Anzeige(K)_Schlie\xDF"
      "en",
      [] { SysState().KeepProgramRunning = true; });
  StartRun();
  auto parent = NewView("P");
  auto child = NewView("K");
  child->IsChild = "P";
  auto stranger = NewView("S");
  stranger->IsChild = "p";
  ASSERT_FALSE(CloseByHand(*parent));
  EXPECT_TRUE(parent->Form().Closed());
  EXPECT_TRUE(child->IsChild.empty());
  EXPECT_FALSE(child->Form().Closed());
  Pump();
  EXPECT_TRUE(child->Form().Closed());
  EXPECT_FALSE(stranger->Form().Closed());
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige(P)_Schlie\xDF"
                                            "en",
                                            "Anzeige(K)_Schlie\xDF"
                                            "en"}));
}

TEST_F(Closing, ClosingAChildMakesItsParentCurrent) {
  AddRoutine(kClose);
  OnWork(kClose, [] { SysState().KeepProgramRunning = true; });
  StartRun();
  auto parent = NewView("P");
  auto other = NewView("Q");
  auto child = NewView("K");
  child->IsChild = "P";
  Views().gCurrentView = child;
  ASSERT_FALSE(CloseByHand(*child));
  EXPECT_EQ(Views().gCurrentView, parent);
}

TEST_F(Closing, AWindowClosedByItsOwnLabelsIsNotTouchedAgain) {
  // Its "Schließen" routine unloads it; its got-focus routine closes it by hand.
  AddRoutine(kClose);
  AddRoutine("Anzeige_Element_T_Aktiviert");
  AddRoutine(
      "Anzeige_Element_T_Ver\xE4"
      "ndert");
  StartRun();
  auto view = NewView("W");
  auto keeper = NewView("K");
  OnWork(kClose, [&view] { view->Form().Close(forms::unload::kProgram); });
  EXPECT_FALSE(CloseByHand(*view));
  EXPECT_TRUE(view->Form().Closed());
  EXPECT_EQ(OpenViews().size(), 1u);

  auto focused = NewView("F");
  forms::Control* text = focused->Form().Load(forms::ControlKind::kText);
  text->SetTag("T\xFFN");
  const int64_t handle = text->Handle();
  OnWork(kClose, [] { SysState().KeepProgramRunning = true; });
  OnWork("Anzeige_Element_T_Aktiviert", [&focused] { CloseByHand(*focused); });
  QFocusEvent focus(QEvent::FocusIn);
  QApplication::sendEvent(text->Widget(), &focus);
  EXPECT_TRUE(focused->Form().Closed());
  EXPECT_EQ(forms::ControlByHandle(handle), nullptr);

  auto changed = NewView("C");
  forms::Control* edit = changed->Form().Load(forms::ControlKind::kText);
  edit->SetTag("T");
  OnWork(
      "Anzeige_Element_T_Ver\xE4"
      "ndert",
      [&changed] { changed->Form().Close(forms::unload::kProgram); });
  edit->Set("Text", "a\r\nb");
  EXPECT_TRUE(changed->Form().Closed());
  Pump();
}

TEST_F(Closing, AUserCloseDuringTheWindowsOwnClosingIsDropped) {
  AddRoutine(kClose);
  StartRun();
  auto view = NewView("W");
  auto keeper = NewView("K");
  int nested = 0;
  OnWork(kClose, [&view, &nested] {
    if (++nested == 1) {
      EXPECT_FALSE(view->Form().Close(forms::unload::kUser));
    }
  });
  EXPECT_FALSE(CloseByHand(*view));
  EXPECT_EQ(nested, 1);
  EXPECT_TRUE(view->Form().Closed());
}

TEST_F(Closing, MessagesForAClosedWindowRunNoLabel) {
  AddRoutine("Anzeige_Message_Empfang_1234");
  AddRoutine("Anzeige_MausAustritt");
  StartRun();
  auto view = NewView();
  view->Form().Close(forms::unload::kProgram);
  view->Form().Send(1234);
  view->Form().Send(forms::msg::kMouseLeave);
  view->Form().Post(1234);
  Pump();
  EXPECT_TRUE(ran_.empty());
}

TEST_F(Closing, MessagesForAWindowAlreadyClosingRunNoLabel) {
  // "Programm_Abbruch" runs while the last window is closing by hand.
  AddRoutine("Anzeige_Message_Empfang_1234");
  AddRoutine("Anzeige_MausAustritt");
  AddRoutine("Programm_Abbruch");
  StartRun();
  auto view = NewView();
  OnWork("Programm_Abbruch", [&view] {
    EXPECT_TRUE(view->IsClosing);
    view->Form().Send(1234);
    view->Form().Send(forms::msg::kMouseLeave);
  });
  view->Form().Send(1234);
  EXPECT_TRUE(CloseByHand(*view));
  EXPECT_EQ(ran_, (std::vector<std::string>{"Anzeige_Message_Empfang_1234", "Programm_Abbruch"}));
}

}  // namespace
}  // namespace qz::test
