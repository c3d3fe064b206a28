// The wait command: timed waits that return from the run and resume after the
// wait line (in the main flow and in event routines, several at once, each in
// its own context), busy waits, the tests of keys, expressions, windows, dates
// and times, the endless wait, and bad input. Scripts end in an endless wait, so
// that a resumed main run returns instead of ending the program inside a timer.
#include "commands/waits/waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/flow/register_control_flow.h"
#include "core/calls/label_calls.h"
#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/run/run_preparation.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "platform/keyboard.h"
#include "platform/text/number.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "support/event_pump.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

constexpr int32_t kWaitMark = 2;  // records the line and the context it ran in
constexpr int32_t kWaitReturn = 45;

// Pins a locale for the dates and times of a test and puts the default back.
class LocaleScope {
 public:
  explicit LocaleScope(const QLocale& locale) { SetDefaultLocale(locale); }
  ~LocaleScope() { SetDefaultLocale(previous_); }

 private:
  QLocale previous_;
};

// Keys for the key tests: presses waiting to be asked for, keys held down.
class FakeKeyboard {
 public:
  FakeKeyboard() {
    previousDown_ = SetKeyStateProvider([this](int key) { return down.count(key) > 0; });
    previousPressed_ = SetKeyPressProvider([this](int key) { return pressed.erase(key) > 0; });
  }
  ~FakeKeyboard() {
    SetKeyStateProvider(previousDown_);
    SetKeyPressProvider(previousPressed_);
  }
  std::set<int> down;
  std::set<int> pressed;

 private:
  KeyStateProvider previousDown_;
  KeyStateProvider previousPressed_;
};

class WaitCommand : public RunFixture {
 protected:
  WaitCommand() {
    RegisterLabelCalls();
    RegisterControlFlow();
    RegisterRunOptions();
    Dispatch().commands[kWaitCommand] = WaitCmd;
    Dispatch().commands[kWaitMark] = [this](clScriptLine&) {
      executed_.push_back(qz::Run().gCurLine);
      contexts_.push_back(Scripts().gCurrentScript.get());
      return 0;
    };
  }

  // A wait line with options given as "Xvalue" texts.
  clScriptLine& Wait(std::initializer_list<std::string> options) {
    clScriptLine& line = AddLine(kWaitCommand);
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    return line;
  }
  void Mark() { AddLine(kWaitMark); }
  void EndlessWait() { Wait({"E"}); }

  // A line of the given options, for the tests of CheckWaitCondition alone.
  static std::unique_ptr<clScriptLine> Tests(std::initializer_list<std::string> options) {
    auto line = std::make_unique<clScriptLine>();
    line->Command = kWaitCommand;
    for (const std::string& option : options) {
      line->SetOption(option.substr(0, 1), option.substr(1), true);
    }
    return line;
  }

  std::vector<clScriptContext*> contexts_;
};

TEST_F(WaitCommand, ATimedWaitReturnsFromTheRunAndResumesAfterTheWaitLine) {
  Mark();
  Wait({"P0.05"});
  Mark();
  EndlessWait();
  EXPECT_EQ(RunFrom(1), std::nullopt);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1}));
  EXPECT_TRUE(WaitPending());
  ASSERT_TRUE(PumpUntil([this] { return executed_.size() == 2; }));
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 3}));
  EXPECT_FALSE(WaitPending());
}

TEST_F(WaitCommand, ATimeThatIsNoPositiveNumberDoesNotWait) {
  for (const char* seconds : {"abc", "-1", "0", ""}) {
    FreshRuntime();
    Dispatch().commands[kWaitCommand] = WaitCmd;
    Record(kWaitMark);
    Wait({std::string("P") + seconds});
    Mark();
    EndlessWait();
    EXPECT_EQ(RunFrom(1), std::nullopt) << seconds;
    EXPECT_EQ(executed_, (std::vector<int32_t>{2})) << seconds;
    EXPECT_FALSE(WaitPending()) << seconds;
  }
}

TEST_F(WaitCommand, AWaitInAnEventRoutineAndOneInTheMainFlowAreBothResumed) {
  Mark();
  Wait({"P0.3"});
  Mark();
  EndlessWait();
  AddLine(kLabelCommand, 0, "Ereignis");
  Wait({"P0.05"});
  Mark();
  AddLine(kWaitReturn);
  EXPECT_EQ(RunFrom(1), std::nullopt);
  int16_t mode = 1;
  EXPECT_TRUE(CallEventLabel("Ereignis", mode, false));
  EXPECT_EQ(qz::Waits().pending.size(), 2u);
  ASSERT_TRUE(PumpUntil([this] { return executed_.size() == 3; }));
  // The routine's shorter wait ends first; the main flow's is not lost to it.
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 7, 3}));
  EXPECT_FALSE(WaitPending());
  EXPECT_EQ(qz::Run().gMainState.InSub, 0);
}

TEST_F(WaitCommand, ATimedWaitResumesInTheContextItWasArmedIn) {
  Mark();
  EndlessWait();
  clScriptContext* main = Scripts().gCurrentScript.get();
  auto other = std::make_shared<clScriptContext>();
  for (int32_t command : {kLabelCommand, kWaitCommand, kWaitMark, kWaitReturn}) {
    clScriptLine& line = other->AddLine();
    line.Command = command;
  }
  other->Cmd(1)->SetOption(" ", "Ereignis");
  other->Cmd(2)->SetOption("P", "0.05");
  EXPECT_EQ(RunFrom(1), std::nullopt);
  int16_t mode = 1;
  CallEventLabelIn(other, "Ereignis", mode, false);
  EXPECT_EQ(Scripts().gCurrentScript.get(), main);
  ASSERT_TRUE(PumpUntil([this] { return executed_.size() == 2; }));
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(contexts_, (std::vector<clScriptContext*>{main, other.get()}));
  EXPECT_EQ(Scripts().gCurrentScript.get(), main);
}

TEST_F(WaitCommand, DeadlinesHoldAcrossTheWrapOfA32BitTickCount) {
  int64_t now = INT32_MAX - 100;
  qz::Waits().ticks = [&now] { return now; };
  Wait({"P1"});
  Mark();
  EndlessWait();
  EXPECT_EQ(RunFrom(1), std::nullopt);
  now = int64_t{INT32_MAX} + 500;  // past the wrap, not yet past the deadline
  PumpFor(std::chrono::milliseconds(60));
  EXPECT_TRUE(executed_.empty());
  now = int64_t{INT32_MAX} + 900;
  ASSERT_TRUE(PumpUntil([this] { return !executed_.empty(); }));
  EXPECT_EQ(executed_, (std::vector<int32_t>{2}));
}

TEST_F(WaitCommand, ATargetTickCountGivenByTheScriptIsReadAsA32BitCount) {
  // 49.7 days after boot the 32-bit count (TICKS) has wrapped to 1000.
  int64_t now = (int64_t{1} << 32) + 1000;
  qz::Waits().ticks = [&now] { return now; };
  Wait({"S1500"});
  Mark();
  EndlessWait();
  EXPECT_EQ(RunFrom(1), std::nullopt);
  PumpFor(std::chrono::milliseconds(40));
  EXPECT_TRUE(executed_.empty());
  now += 500;
  ASSERT_TRUE(PumpUntil([this] { return !executed_.empty(); }));
}

TEST_F(WaitCommand, ABusyWaitStaysInTheLineAndLetsEventsRunUnlessOptionXForbidsIt) {
  for (bool noEvents : {false, true}) {
    FreshRuntime();
    Dispatch().commands[kWaitCommand] = WaitCmd;
    RegisterRunOptions();
    Record(kWaitMark);
    clScriptLine& options = AddLine(kRunOptionsCommand);
    if (noEvents) options.SetOption("X");
    Wait({"P0.05", "B"});
    Mark();
    EndlessWait();
    bool eventRan = false;
    QTimer::singleShot(0, [&eventRan] { eventRan = true; });
    EXPECT_EQ(RunFrom(1), std::nullopt);
    EXPECT_EQ(executed_, (std::vector<int32_t>{3}));
    EXPECT_EQ(eventRan, !noEvents);
    QCoreApplication::processEvents();
  }
}

TEST_F(WaitCommand, AKeyWaitIgnoresAPressFromBeforeTheWaitAndEndsAtTheNextOne) {
  FakeKeyboard keys;
  keys.pressed.insert(13);
  Wait({"K13"});
  Mark();
  EndlessWait();
  EXPECT_EQ(RunFrom(1), std::nullopt);
  PumpFor(std::chrono::milliseconds(40));
  EXPECT_TRUE(executed_.empty());
  keys.pressed.insert(13);
  ASSERT_TRUE(PumpUntil([this] { return !executed_.empty(); }));
  EXPECT_EQ(executed_, (std::vector<int32_t>{2}));
}

TEST_F(WaitCommand, KeyTestsMatchTheModifierMaskStoredBeforeThem) {
  struct Case {
    std::initializer_list<std::string> options;
    std::set<int> down;
    bool met;
  };
  const Case cases[] = {
      {{"K65"}, {}, true},
      {{"K65"}, {vk::kControl}, false},  // without Q no modifier may be held
      {{"Q2", "K65"}, {vk::kControl}, true},
      {{"Q2", "K65"}, {}, false},
      {{"Q2", "K65"}, {vk::kShift}, false},
      {{"Q3", "K65"}, {vk::kShift, vk::kControl}, true},
      {{"Q-1", "K65"}, {vk::kAlt}, true},
      {{"K65", "Q2"}, {vk::kControl}, false},  // a mask after the key does not count
      {{"K321"}, {}, true},                    // the lowest 8 bits name the key
      {{"Y"}, {'B'}, true},
      {{"Y"}, {vk::kShift}, false},  // a modifier alone is no key
      {{"Q1", "Y"}, {vk::kShift, 'B'}, true},
  };
  for (const Case& c : cases) {
    FakeKeyboard keys;
    keys.down = c.down;
    keys.pressed = {65};
    EXPECT_EQ(CheckWaitCondition(*Tests(c.options)), c.met) << Tests(c.options)->Serialized();
  }
}

TEST_F(WaitCommand, ExpressionAndWindowTests) {
  System().GetForegroundTitle = [] { return std::string("Editor - Brief.txt"); };
  std::string openWindow;
  Windows().FindTargetWindow = [&openWindow](const std::string& pattern, bool& next) {
    EXPECT_FALSE(next);
    return pattern == openWindow ? pattern : std::string();
  };
  struct Case {
    std::initializer_list<std::string> options;
    std::string openWindow;
    bool met;
  };
  const Case cases[] = {
      {{"A1+1"}, "", true},
      {{"A2-2"}, "", false},
      {{"Aabc=ABC", "X"}, "", true},
      {{"Aabc=ABD", "X"}, "", false},
      {{"Ceditor*"}, "", true},
      {{"C*BRIEF.TX?"}, "", true},
      {{"CRechner"}, "", false},
      {{"L", "CRechner"}, "", true},
      {{"L", "CRechner"}, "Rechner", false},
      {{"CRechner", "L"}, "", false},  // L only changes the C after it
  };
  for (const Case& c : cases) {
    openWindow = c.openWindow;
    EXPECT_EQ(CheckWaitCondition(*Tests(c.options)), c.met) << Tests(c.options)->Serialized();
  }
}

TEST_F(WaitCommand, AWindowThatNeverAppearsKeepsTheWaitPending) {
  System().GetForegroundTitle = [] { return std::string("Editor"); };
  Wait({"CRechner*"});
  Mark();
  EndlessWait();
  EXPECT_EQ(RunFrom(1), std::nullopt);
  PumpFor(std::chrono::milliseconds(60));
  EXPECT_TRUE(executed_.empty());
  EXPECT_TRUE(WaitPending());
}

TEST_F(WaitCommand, DatesAndTimes) {
  const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  const auto day = [](int offset) {
    return QDate::currentDate().addDays(offset).toString("dd.MM.yyyy").toStdString();
  };
  EXPECT_TRUE(CheckWaitCondition(*Tests({"D" + day(-1)})));
  EXPECT_TRUE(CheckWaitCondition(*Tests({"D" + day(0)})));
  EXPECT_FALSE(CheckWaitCondition(*Tests({"D" + day(1), "R"})));
  EXPECT_FALSE(qz::Run().gStop);
  // A date that has not come, without R, stops the run and so ends the wait.
  EXPECT_TRUE(CheckWaitCondition(*Tests({"D" + day(1)})));
  EXPECT_TRUE(qz::Run().gStop);
  qz::Run().gStop = false;
  EXPECT_TRUE(CheckWaitCondition(*Tests({"T00:00:00"})));
  if (QTime::currentTime() < QTime(23, 59, 58)) {
    EXPECT_FALSE(CheckWaitCondition(*Tests({"T23:59:59"})));
  }
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(WaitCommand, ADateOrTimeThatIsNoneIsReportedAndFailsTheWholeTest) {
  const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  Answer({"Wiederholen", "Wiederholen"});
  EXPECT_FALSE(CheckWaitCondition(*Tests({"D31.02.2024", "A1"})));
  EXPECT_FALSE(CheckWaitCondition(*Tests({"T25:61", "A1"})));
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Ungültige Daumsangabe");
  EXPECT_EQ(boxes[0].text, "Ungültige Datumsangabe 31.02.2024");
  EXPECT_EQ(boxes[1].title, "Ungültige Zeitangabe");
  EXPECT_EQ(boxes[1].text, "Ungültige Zeitangabe 25:61");
}

TEST_F(WaitCommand, ABusyWaitForANonDateReportsAtEveryPollUntilTheErrorLabelStopsTheRun) {
  int reports = 0;
  Dispatch().commands[kWaitMark] = [&reports](clScriptLine&) {
    if (++reports == 3) qz::Run().gStop = true;
    return 0;
  };
  Answer({"Wiederholen", "Wiederholen", "Wiederholen"});
  Wait({"Dabc", "B"});
  AddLine(23);
  AddLine(kLabelCommand, 0, "Laufzeitfehler");
  Mark();
  AddLine(kWaitReturn);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(qz::Run().gCurLine, 1);
}

// The main run waits for events, so no line would see the stop the refusal
// makes: the program ends, as the user's abort, instead of living on with
// routines that each stop at their first line.
TEST_F(WaitCommand, AnEndlessWaitInARoutineIsRefusedAndEndsTheProgramWaitingForEvents) {
  Mark();
  EndlessWait();
  AddLine(kLabelCommand, 0, "Ereignis");
  EndlessWait();
  Mark();
  AddLine(kWaitReturn);
  EXPECT_EQ(RunFrom(1), std::nullopt);
  int16_t mode = 1;
  EXPECT_THROW(CallEventLabel("Ereignis", mode, false), ProgramEnded);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler!");
  EXPECT_EQ(boxes[0].text, "Endlos warten in Unterprogramm ungültig (\"Zurück\" verwenden!)!");
  EXPECT_EQ(qz::Run().gEndReason, 1);
  EXPECT_FALSE(qz::Run().gRunning);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace qz::test
