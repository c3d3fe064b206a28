// The run loop: line order, skipped lines, dispatch, faults, stops, the ends of
// a run, nested runs and their depth guard, and the event pumping between lines.
#include "core/run/run_loop.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/run/return_stack.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/files/dir_listing.h"
#include "platform/files/start_facts.h"
#include "services/extension_service.h"
#include "services/window_service.h"
#include "support/label_fixture.h"
#include "support/run_fixture.h"

namespace qz::test {
namespace {

using RunLoop = RunFixture;

TEST_F(RunLoop, RunsTheLinesInOrderAndEndsTheProgramAtTheLastLine) {
  Record(kWork);
  for (int i = 0; i < 3; ++i) AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(qz::Run().gEndReason, 7);
  EXPECT_FALSE(qz::Run().gRunning);
}

// What the start read once is read again once script code runs (an extension's
// code, the main run): the code may have changed it.
TEST_F(RunLoop, ScriptCodeRunsWithNothingKeptFromTheStart) {
  const std::string folder = tree_.MakeDir("kept");
  std::vector<size_t> listed;
  Record(kWork, [&] {
    listed.push_back(ListDirectory(folder, {.pattern = "neu*"}).size());
    tree_.Write("kept/neu" + std::to_string(listed.size()), "x");
  });
  AddLine(kWork);
  AddLine(kWork);
  KeepStartFacts();
  EXPECT_EQ(ListDirectory(folder, {.pattern = "neu*"}).size(), 0u);
  RunFrom(1);
  EXPECT_FALSE(StartFactsKept());
  EXPECT_EQ(listed, (std::vector<size_t>{0, 1}));
}

TEST_F(RunLoop, SkippedLinesDoNotRunButASkippedLastLineStillEndsTheProgram) {
  Record(kWork);
  AddLine(kWork);
  AddLine(1);
  AddLine(kWork, lineflag::kSwitchedOff);
  AddLine(kWork);
  AddLine(kWork, lineflag::kSwitchedOff);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(qz::Run().gEndReason, 7);
}

TEST_F(RunLoop, CommandsWithoutAHandlerDoNothing) {
  Record(kWork);
  for (int32_t command : {0, 6, 23, 26, 28, 51, -2, -100, 19, 18}) AddLine(command);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{11}));
}

TEST_F(RunLoop, ExtensionAndPluginCommandsGoToTheirManagers) {
  std::vector<std::string> calls;
  Extensions().ExtensionExecute = [&calls](clScriptLine& line) {
    calls.push_back("ext " + line.MainPara());
  };
  Extensions().PluginExecute = [&calls](int command, const std::string& serialized) {
    calls.push_back("plugin " + std::to_string(command) + " " + serialized);
  };
  AddLine(-1, 0, "Erweiterung");
  AddLine(57, 0, "p");
  AddLine(56);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ext Erweiterung", "plugin 57 57\t0\t\t p"}));
}

TEST_F(RunLoop, AFailingHandlerIsAbandonedAndTheNextLineStartsWithoutAPendingError) {
  std::vector<int32_t> pendingSeen;
  Dispatch().commands[kWork] = [&pendingSeen](clScriptLine&) -> int {
    pendingSeen.push_back(qz::Run().gError.number);
    throw ScriptFault(err::kDivisionByZero, "Division durch Null");
  };
  AddLine(kWork);
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(pendingSeen, (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(RunLoop, TheFaultOfAHandlerBecomesThePendingError) {
  struct Case {
    std::function<void()> fail;
    int32_t number;
    std::string text;
  };
  const Case cases[] = {
      {[] { throw ScriptFault(err::kFileNotFound, "Datei fehlt"); }, err::kFileNotFound,
       "Datei fehlt"},
      {[] { throw std::bad_alloc(); }, err::kOutOfMemory, ErrorDescription(err::kOutOfMemory)},
      {[] { throw std::runtime_error("kaputt"); }, err::kIllegalCall,
       ErrorDescription(err::kIllegalCall)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    FreshRuntime();
    Dispatch().commands[kWork] = [&c](clScriptLine&) {
      c.fail();
      return 0;
    };
    // The failing line is the last one: the program end that follows still sees
    // its error.
    PendingError seen;
    Lifecycle().onStopRun.push_back([&seen] { seen = qz::Run().gError; });
    AddLine(kWork);
    EXPECT_EQ(RunFrom(1), 0);
    EXPECT_EQ(seen.number, c.number);
    EXPECT_EQ(seen.text, c.text);
  }
}

TEST_F(RunLoop, AStopEndsTheRunAfterTheCurrentLine) {
  Record(kWork, [] { qz::Run().gStop = true; });
  Record(kWork + 1);
  AddLine(kWork);
  AddLine(kWork + 1);
  AddLine(kWork + 1);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1}));
  EXPECT_EQ(qz::Run().gEndReason, 0);
}

// The context a line runs in is held while the line runs; the end steps after
// the lines hold none, so nothing they run may count on the hold.
TEST_F(RunLoop, TheContextIsHeldWhileALineRunsAndNoLongerInTheEndSteps) {
  std::vector<const clScriptContext*> held;
  const auto note = [&held] { held.push_back(CurrentInvocation()->HeldScript); };
  Record(kWork, [&note] {
    note();
    qz::Run().gStop = true;
  });
  Lifecycle().onQuitProgram.push_back(note);
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(held, (std::vector<const clScriptContext*>{&CurrentScript(), nullptr}));
}

TEST_F(RunLoop, AStartLineOutsideTheScriptEndsTheRunWithoutRunningALine) {
  for (int32_t start : {-1, 0, 3, 1000}) {
    SCOPED_TRACE(start);
    FreshRuntime();
    Record(kWork);
    AddLine(kWork);
    AddLine(kWork);
    EXPECT_EQ(RunFrom(start), 0);
    EXPECT_TRUE(executed_.empty());
    EXPECT_EQ(qz::Run().gEndReason, 0);
  }
}

TEST_F(RunLoop, AHandlerMovingTheCounterOutOfTheScriptEndsTheRun) {
  Record(kWork, [] { qz::Run().gCurLine = 5000; });
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1}));
}

TEST_F(RunLoop, AScriptWithoutLinesReturnsAtOnce) {
  EXPECT_EQ(RunFrom(1), std::nullopt);
  EXPECT_FALSE(qz::Run().gRunning);
}

TEST_F(RunLoop, AResumeBeforeAnyMainRunRunsNothing) {
  Record(kWork);
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1, runmode::kResume), std::nullopt);
  EXPECT_TRUE(executed_.empty());
  // Its start line on the last line ends the program.
  EXPECT_EQ(RunFrom(2, runmode::kResume), 0);
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, 7);
}

TEST_F(RunLoop, ARoutineBeforeAnyMainRunIsRefusedAndStops) {
  Record(kWork);
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1, runmode::kSubroutine), std::nullopt);
  EXPECT_TRUE(executed_.empty());
  EXPECT_TRUE(qz::Run().gStop);
}

TEST_F(RunLoop, ANestedRoutineRunsUntilItLeavesAndTheOuterRunGoesOn) {
  constexpr int32_t kCallRoutine = 30;
  constexpr int32_t kLeave = 45;
  std::vector<int16_t> inSub;
  Record(kWork, [&inSub] { inSub.push_back(qz::Run().gMainState.InSub); });
  Record(kCallRoutine, [] {
    const int32_t interrupted = qz::Run().gCurLine;
    int32_t start = 4;
    int16_t mode = runmode::kSubroutine;
    RunScript(start, mode);
    qz::Run().gCurLine = interrupted;
  });
  Record(kLeave, [] { CurrentInvocation()->Exit = LineExit::kLeave; });
  AddLine(kCallRoutine);  // 1
  AddLine(kWork);         // 2
  AddLine(kLeave);        // 3: leaves the main run, which ends the program
  AddLine(kWork);         // 4: the routine
  AddLine(kLeave);        // 5: leaves the routine
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1, 4, 5, 2, 3}));
  EXPECT_EQ(inSub, (std::vector<int16_t>{-1, 0}));
  EXPECT_EQ(qz::Run().gEndReason, 0);
}

TEST_F(RunLoop, AWaitThatTakesOverReturnsWithoutEndingTheProgram) {
  Record(kWork, [] { CurrentInvocation()->Exit = LineExit::kReturn; });
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), std::nullopt);
  EXPECT_EQ(executed_, (std::vector<int32_t>{1}));
  EXPECT_TRUE(qz::Run().gRunning);
}

TEST_F(RunLoop, AFileDialogLeftWithAnErrorEndsTheProgramAsAnAbort) {
  Dispatch().commands[24] = [](clScriptLine&) -> int { throw ScriptFault(1, "abgebrochen"); };
  Record(kWork);
  AddLine(24);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, 1);
}

TEST_F(RunLoop, AFontDialogLeftWithAnErrorLeavesTheLoop) {
  Dispatch().commands[49] = [](clScriptLine&) {
    qz::Run().gError = {1, "abgebrochen"};
    return 0;
  };
  Record(kWork);
  AddLine(49);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(executed_.empty());
  EXPECT_EQ(qz::Run().gEndReason, 0);
}

TEST_F(RunLoop, AStopLineWithFlagBit1LeavesTheWindowsToTheProgramEnd) {
  for (int32_t flags : {0, lineflag::kKeepWindowsOpen}) {
    SCOPED_TRACE(flags);
    FreshRuntime();
    int statusUnloads = 0;
    Windows().UnloadStatusWindow = [&statusUnloads] { ++statusUnloads; };
    Record(kWork, [] { qz::Run().gStop = true; });
    AddLine(kWork, flags);
    AddLine(kWork);
    EXPECT_EQ(RunFrom(1), 0);
    EXPECT_EQ(statusUnloads, flags == 0 ? 1 : 0);
  }
}

// A routine that starts itself again on its first line, as endless recursion
// through event routines would; it counts the depth it reached.
class EndlessNesting : public RunFixture {
 protected:
  EndlessNesting() {
    Dispatch().commands[kWork] = [this](clScriptLine&) {
      ++depth_;
      deepest_ = std::max(deepest_, depth_);
      int32_t start = 1;
      int16_t mode = runmode::kSubroutine;
      RunScript(start, mode);
      --depth_;
      return 0;
    };
    AddLine(kWork);
    AddLine(kWork);
  }
  // The run stopped with the one error box of a stack overflow.
  void ExpectStackOverflowReported() {
    std::vector<std::string> shown;
    for (const DialogEntry& box : Dialogs()) shown.push_back(box.title + ": " + box.text);
    EXPECT_EQ(shown, std::vector<std::string>{"Fehler!: Stapel-\xC3\x9C"
                                              "berlauf!"});
    EXPECT_TRUE(qz::Run().gStop);
  }

  int32_t depth_ = 0;
  int32_t deepest_ = 0;
};

TEST_F(EndlessNesting, DeeperThanTheReturnStackAllowsIsAScriptErrorNotACrash) {
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_EQ(deepest_, kMaxRunDepth);
  ExpectStackOverflowReported();
}

// On a thread whose stack holds little more than the room a nested run must
// leave, the nesting is refused when that room would be short, long before the
// return stack's bound: the same error, and no overflow of the stack.
TEST_F(EndlessNesting, ThatWouldLeaveTooLittleStackIsAScriptErrorNotACrash) {
  std::optional<int> exit;
  std::function<void()> body = [this, &exit] { exit = RunFrom(1); };
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStackReserve + 64 * 1024), 0);
  pthread_t thread;
  const int created = pthread_create(
      &thread, &attributes,
      [](void* run) -> void* {
        (*static_cast<std::function<void()>*>(run))();
        return nullptr;
      },
      &body);
  pthread_attr_destroy(&attributes);
  ASSERT_EQ(created, 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  EXPECT_EQ(exit, 0);
  EXPECT_GT(deepest_, 1);
  EXPECT_LT(deepest_, kMaxRunDepth);
  ExpectStackOverflowReported();
}

TEST_F(RunLoop, AQueuedTimerFiresDuringALongRunningScript) {
  bool fired = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
  timer.start(20);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The line runs again and again until the timer has fired (or time is up).
  Record(kWork, [&] {
    if (!fired && std::chrono::steady_clock::now() < deadline) qz::Run().gCurLine -= 1;
  });
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_TRUE(fired);
}

TEST_F(RunLoop, RunOptionXKeepsQtEventsWaitingUntilTheRunEnds) {
  bool fired = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&fired] { fired = true; });
  timer.start(10);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  Record(kWork, [&] {
    qz::Run().gNoDoEvents = true;
    if (std::chrono::steady_clock::now() < until) qz::Run().gCurLine -= 1;
  });
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_FALSE(fired);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fired);
}

TEST_F(RunLoop, EventsArePumpedByTimeNotAfterEveryLine) {
  int pumps = 0;
  QObject counter;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &counter,
                   [&pumps] { ++pumps; });
  constexpr int kLines = 20000;
  int runs = 0;
  Record(kWork, [&runs] {
    if (++runs < kLines) qz::Run().gCurLine -= 1;
  });
  AddLine(kWork);
  AddLine(kWork);
  EXPECT_EQ(RunFrom(1), 0);
  EXPECT_GE(pumps, 1);
  EXPECT_LT(pumps, kLines / 10);
}

}  // namespace
}  // namespace qz::test
