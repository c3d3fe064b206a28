// A contained call: what the call raises ends only the call, and the fault
// handlers that were there before come back afterwards.
#include "platform/process/contained_call.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace qz::test {
namespace {

// A real bad access, not a raised signal: a store to the first page, which
// nobody maps (not through a null pointer, which the sanitizer build stops at).
void TouchNothing() {
  volatile uintptr_t firstPage = 16;
  *reinterpret_cast<volatile int*>(firstPage) = 1;
}

TEST(ContainedCall, WhatTheCallRaisesEndsOnlyTheCall) {
  int ran = 0;
  const struct {
    const char* name;
    std::function<void()> call;
    std::string reason;
  } cases[] = {
      {"returns", [&] { ++ran; }, ""},
      {"throws", [&] { throw std::runtime_error("kaputt"); }, "exception: kaputt"},
      {"throws no exception class", [&] { throw 3; }, "exception"},
      {"bad access", TouchNothing, "signal " + std::to_string(SIGSEGV)},
      {"raised signal", [] { std::raise(SIGBUS); }, "signal " + std::to_string(SIGBUS)},
      {"aborts", [] { std::abort(); }, "signal " + std::to_string(SIGABRT)},
      {"nested fault",
       [&] {
         EXPECT_EQ(RunContained(TouchNothing), "signal " + std::to_string(SIGSEGV));
         ++ran;
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunContained(c.call), c.reason);
  }
  EXPECT_EQ(ran, 2);
}

TEST(ContainedCall, ThePreviousHandlersComeBack) {
  struct sigaction before {};
  sigaction(SIGSEGV, nullptr, &before);
  RunContained(TouchNothing);
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(after.sa_flags, before.sa_flags);
}

}  // namespace
}  // namespace qz::test
