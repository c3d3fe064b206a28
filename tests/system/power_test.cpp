// Session and power requests while they are only recorded (as in every test):
// what is asked for, the end of the program after a session end, and the error
// when standby is refused. Requests that are not only recorded go to logind
// through the hook the display layer fills; without it they are refused.
#include "system/power.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/script/run_state.h"
#include "support/run_fixture.h"
#include "support/temp_home.h"

namespace qz::test {
namespace {

class Power : public RunFixture {
 protected:
  Power() { setenv("QUAZOR_NO_POWER", "1", 1); }

  // Calls ShutdownWindows; the exit code when the program ended.
  std::optional<int> Shutdown(int16_t mode, bool forced) {
    int16_t force = forced ? -1 : 0;
    try {
      ShutdownWindows(mode, force);
    } catch (const ProgramEnded& end) {
      return end.exitCode;
    }
    return std::nullopt;
  }
};

TEST_F(Power, EndingTheSessionOrTheSystemEndsTheProgram) {
  const struct {
    int16_t mode;
    PowerRequest request;
  } cases[] = {{0, PowerRequest::kLogOff},
               {1, PowerRequest::kShutDown},
               {2, PowerRequest::kRestart},
               {8, PowerRequest::kShutDown}};
  for (const auto& c : cases) {
    FreshRuntime();
    setenv("QUAZOR_NO_POWER", "1", 1);
    EXPECT_TRUE(Shutdown(c.mode, true).has_value());
    ASSERT_EQ(PowerRequests().recorded.size(), 1u);
    EXPECT_EQ(PowerRequests().recorded[0].request, c.request);
    EXPECT_TRUE(PowerRequests().recorded[0].forced);
    EXPECT_EQ(qz::Run().gEndReason, 2);
  }
}

TEST_F(Power, TheProgramEndsEvenWhenTheSystemRefuses) {
  PowerRequests().recordedAnswer = false;
  EXPECT_TRUE(Shutdown(1, false).has_value());
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Power, StandbyAndHibernationLetTheProgramGoOn) {
  EXPECT_EQ(Shutdown(-1, false), std::nullopt);
  EXPECT_EQ(Shutdown(-2, false), std::nullopt);
  ASSERT_EQ(PowerRequests().recorded.size(), 2u);
  EXPECT_EQ(PowerRequests().recorded[0].request, PowerRequest::kStandby);
  EXPECT_EQ(PowerRequests().recorded[1].request, PowerRequest::kHibernate);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Power, ARefusedStandbyIsAScriptError) {
  PowerRequests().recordedAnswer = false;
  Answer({"Ignorieren"});
  EXPECT_EQ(Shutdown(-1, false), std::nullopt);
  const std::vector<DialogEntry> boxes = Dialogs();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fehler bei Windows beenden");
  EXPECT_NE(boxes[0].text.find("Standby/Ruhezustand nicht m\xC3\xB6glich"), std::string::npos);
}

TEST_F(Power, RequestsThatAreNotRecordedGoToLogind) {
  EnvScope notRecorded{"QUAZOR_NO_POWER", "0"};
  std::vector<PowerRequest> asked;
  PowerRequests().AskLogind = [&asked](PowerRequest request) {
    asked.push_back(request);
    return true;
  };
  EXPECT_EQ(Shutdown(-2, false), std::nullopt);
  EXPECT_TRUE(Shutdown(2, true).has_value());
  EXPECT_EQ(asked, (std::vector<PowerRequest>{PowerRequest::kHibernate, PowerRequest::kRestart}));
  EXPECT_TRUE(PowerRequests().recorded.empty());
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(Power, WithoutTheDisplayLayerLogindRefusesEveryRequest) {
  EnvScope notRecorded{"QUAZOR_NO_POWER", "0"};
  for (const PowerRequest request :
       {PowerRequest::kLogOff, PowerRequest::kShutDown, PowerRequest::kRestart,
        PowerRequest::kStandby, PowerRequest::kHibernate}) {
    EXPECT_FALSE(RequestPower(request, true)) << LogindMethod(request);
  }
  Answer({"Ignorieren"});
  EXPECT_EQ(Shutdown(-1, false), std::nullopt);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].title, "Fehler bei Windows beenden");
  EXPECT_TRUE(PowerRequests().recorded.empty());
}

}  // namespace
}  // namespace qz::test
