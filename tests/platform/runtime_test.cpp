#include <gtest/gtest.h>

#include "interpreter/runtime.h"
#include "interpreter/services.h"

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
}

TEST(Runtime, ScopedRuntimeMakesAFreshRuntimeCurrentAndRestores) {
  Runtime outer;
  ScopedRuntime useOuter(outer);
  Rt().Get<Counter>().value = 1;
  {
    Runtime inner;
    ScopedRuntime useInner(inner);
    EXPECT_EQ(Rt().Get<Counter>().value, 0);
  }
  EXPECT_EQ(Rt().Get<Counter>().value, 1);
}

TEST(Services, UnregisteredServicesAnswerNeutrally) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  std::string value = "x", trimmed = "x", original = "x";
  EXPECT_FALSE(Svc().SetSysVar("A", value, trimmed, original));
  bool next = false;
  EXPECT_EQ(Svc().FindTargetWindow("*", next), "");
  EXPECT_FALSE(Svc().commands[22]);
}

TEST(Services, RegisteredHandlerReplacesNeutralAnswerOnlyInItsRuntime) {
  Runtime runtime;
  {
    ScopedRuntime use(runtime);
    Svc().GetForegroundTitle = [] { return std::string("Editor"); };
    EXPECT_EQ(Svc().GetForegroundTitle(), "Editor");
  }
  Runtime fresh;
  ScopedRuntime use(fresh);
  EXPECT_EQ(Svc().GetForegroundTitle(), "");
}

}  // namespace
}  // namespace qz
