#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/run/dispatch.h"
#include "services/system_service.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

struct Counter {
  int value = 0;
};

TEST(Runtime, StateIsPerRuntimeAndCreatedOnFirstUse) {
  Runtime first;
  Runtime second;
  first.Get<Counter>().value = 7;
  EXPECT_EQ(first.Get<Counter>().value, 7);
  EXPECT_EQ(second.Get<Counter>().value, 0);
  // Asked in turn, each runtime keeps answering with its own state.
  second.Get<Counter>().value = 3;
  EXPECT_EQ(first.Get<Counter>().value, 7);
  EXPECT_EQ(second.Get<Counter>().value, 3);
}

TEST(Runtime, AFreshRuntimeWhereAnEndedOneLayStartsWithFreshStates) {
  std::optional<Runtime> runtime;
  runtime.emplace();
  const Runtime* place = &*runtime;
  runtime->Get<Counter>().value = 7;
  runtime.reset();
  runtime.emplace();
  ASSERT_EQ(&*runtime, place);
  EXPECT_EQ(runtime->Get<Counter>().value, 0);
}

TEST(Runtime, ScopedRuntimeMakesAFreshRuntimeCurrentAndRestores) {
  Runtime outer;
  ScopedRuntime useOuter(outer);
  CurrentState<Counter>().value = 1;
  {
    Runtime inner;
    ScopedRuntime useInner(inner);
    EXPECT_EQ(CurrentState<Counter>().value, 0);
  }
  EXPECT_EQ(CurrentState<Counter>().value, 1);
  EXPECT_EQ(&CurrentState<Counter>(), &outer.Get<Counter>());
}

TEST(Runtime, TheCurrentStatesOfAnEndedRuntimeAreNotFoundInTheNextOneAtItsPlace) {
  std::optional<Runtime> runtime;
  runtime.emplace();
  const Runtime* place = &*runtime;
  {
    ScopedRuntime use(*runtime);
    CurrentState<Counter>().value = 7;
  }
  runtime.reset();
  runtime.emplace();
  ASSERT_EQ(&*runtime, place);
  ScopedRuntime use(*runtime);
  EXPECT_EQ(CurrentState<Counter>().value, 0);
  EXPECT_EQ(&CurrentState<Counter>(), &runtime->Get<Counter>());
}

// A state whose destructor asks for another state of its runtime, as services
// that unregister themselves do.
struct AskingOnEnd {
  int* seen = nullptr;
  ~AskingOnEnd() {
    if (seen) *seen = CurrentState<Counter>().value;
  }
};

TEST(Runtime, AStateEndingWithItsCurrentRuntimeStillFindsTheStatesMadeBeforeIt) {
  int seen = 0;
  auto* runtime = new Runtime();
  ScopedRuntime use(*runtime);
  CurrentState<Counter>().value = 5;
  CurrentState<AskingOnEnd>().seen = &seen;
  // Last made, first ended: the counter is still there.
  delete runtime;
  EXPECT_EQ(seen, 5);
}

TEST(Services, UnregisteredServicesAnswerNeutrally) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  std::string value = "x", trimmed = "x", original = "x";
  EXPECT_FALSE(SysVars().SetSysVar("A", value, trimmed, original));
  bool next = false;
  EXPECT_EQ(Windows().FindTargetWindow("*", next), "");
  EXPECT_FALSE(Dispatch().commands[22]);
}

TEST(Services, RegisteredHandlerReplacesNeutralAnswerOnlyInItsRuntime) {
  Runtime runtime;
  {
    ScopedRuntime use(runtime);
    System().GetForegroundTitle = [] { return std::string("Editor"); };
    EXPECT_EQ(System().GetForegroundTitle(), "Editor");
  }
  Runtime fresh;
  ScopedRuntime use(fresh);
  EXPECT_EQ(System().GetForegroundTitle(), "");
}

}  // namespace
}  // namespace qz
