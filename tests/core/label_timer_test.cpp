// The deferred label: one pending name on the real Qt timer, replaced by a later
// deferral, refused for a missing label, dropped after a stop, and run as an event
// routine that does not restart a running label.
#include "core/calls/label_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "support/label_fixture.h"

namespace qz::test {
namespace {

// Lets Qt process events until the condition holds or a generous limit passes;
// the result is the condition.
template <class Condition>
bool ProcessEventsUntil(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool TimerIdle() { return !LabelTimer().timer || !LabelTimer().timer->isActive(); }

class DeferredLabel : public LabelFixture {
 protected:
  DeferredLabel() {
    AddLine(kWork, 0, "main");
    AddRoutine("A");
    AddRoutine("B");
    AddLine(kWork, 0, "end");
    StartRun();
    qz::Run().gCurLine = 1;
  }
};

TEST_F(DeferredLabel, ASecondDeferralWithinTheIntervalReplacesTheFirst) {
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  EXPECT_TRUE(StartLabelTimer("B", kDeferredLabelMs));
  ASSERT_TRUE(ProcessEventsUntil([this] { return !ran_.empty(); }));
  EXPECT_TRUE(ProcessEventsUntil(TimerIdle));
  EXPECT_EQ(ran_, std::vector<std::string>{"B"});
  EXPECT_EQ(qz::Run().gCurLine, 1);
}

TEST_F(DeferredLabel, APendingLabelIsPendingUntilItsTimerFires) {
  EXPECT_FALSE(DeferredLabelPending());
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  EXPECT_TRUE(DeferredLabelPending());
  ASSERT_TRUE(ProcessEventsUntil([this] { return !ran_.empty(); }));
  EXPECT_FALSE(DeferredLabelPending());
}

TEST_F(DeferredLabel, AMissingLabelArmsNothingAndLeavesThePendingLabel) {
  EXPECT_FALSE(StartLabelTimer("Fehlt", kDeferredLabelMs));
  EXPECT_TRUE(TimerIdle());
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  EXPECT_FALSE(StartLabelTimer("Fehlt", kDeferredLabelMs));
  ASSERT_TRUE(ProcessEventsUntil([this] { return !ran_.empty(); }));
  EXPECT_EQ(ran_, std::vector<std::string>{"A"});
}

TEST_F(DeferredLabel, AfterAStopTheTimerOnlyForgetsItsLabel) {
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  qz::Run().gStop = true;
  ASSERT_TRUE(ProcessEventsUntil(TimerIdle));
  EXPECT_TRUE(ran_.empty());
  EXPECT_EQ(LabelTimer().tag, "");
}

TEST_F(DeferredLabel, TheLabelRunsInTheContextCurrentWhenTheTimerFires) {
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  auto other = std::make_shared<clScriptContext>();
  for (const auto& [command, para] : std::vector<std::pair<int32_t, std::string>>{
           {kLabelCommand, "A"}, {kWork, "A im anderen Skript"}, {kReturn, ""}, {kWork, "end"}}) {
    clScriptLine& line = other->AddLine();
    line.Command = command;
    if (!para.empty()) line.SetOption(" ", para);
  }
  Scripts().gCurrentScript = other;
  ASSERT_TRUE(ProcessEventsUntil([this] { return !ran_.empty(); }));
  EXPECT_EQ(ran_, std::vector<std::string>{"A im anderen Skript"});
}

TEST_F(DeferredLabel, ALabelDeferredByItsOwnRunningRoutineIsNotStartedAgain) {
  bool first = true;
  OnWork("A", [&] {
    if (!std::exchange(first, false)) return;
    EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
    EXPECT_TRUE(ProcessEventsUntil(TimerIdle));
  });
  EXPECT_TRUE(StartLabelTimer("A", kDeferredLabelMs));
  ASSERT_TRUE(ProcessEventsUntil([this] { return !ran_.empty(); }));
  EXPECT_TRUE(ProcessEventsUntil(TimerIdle));
  EXPECT_EQ(ran_, std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace qz::test
