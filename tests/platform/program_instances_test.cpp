// Another instance is a process of the same program file: a forked copy of this
// test counts while it lives, and nothing counts once it is gone.
#include "platform/process/program_instances.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qz {
namespace {

TEST(ProgramInstances, AnotherProcessOfTheSameProgramCounts) {
  EXPECT_FALSE(OtherInstanceRunning());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  EXPECT_TRUE(OtherInstanceRunning());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(OtherInstanceRunning());
}

}  // namespace
}  // namespace qz
