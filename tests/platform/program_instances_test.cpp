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

// The runs of the program file are entered in the user's record: a run that
// entered itself counts while it lives, and nothing counts once it is gone, as
// its lock goes with it however it ends.
TEST(ProgramInstances, ARunEnteredInTheRecordCountsWhileItLives) {
  EXPECT_FALSE(EnterRunAndFindOthers());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char answer = EnterRunAndFindOthers() ? '1' : '0';
    (void)!write(ready[1], &answer, 1);
    pause();
    _exit(0);
  }
  char childFound = 0;
  ASSERT_EQ(read(ready[0], &childFound, 1), 1);
  EXPECT_EQ(childFound, '1');  // this process had entered itself first
  EXPECT_TRUE(EnterRunAndFindOthers());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(EnterRunAndFindOthers());
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace qz
