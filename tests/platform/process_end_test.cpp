#include "platform/process/process_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "support/temp_tree.h"

namespace qz {
namespace {

// Clean-ups write their names to stderr, so the death test's pattern shows the order.
void Say(const char* text) { std::fputs(text, stderr); }

TEST(EndProcessDeathTest, ExitsWithTheLowEightBitsOfTheCode) {
  struct Case {
    int code;
    int status;
  } cases[] = {{0, 0}, {3, 3}, {259, 3}, {256, 0}, {-1, 255}};
  for (const Case& c : cases) {
    EXPECT_EXIT(EndProcess(c.code), ::testing::ExitedWithCode(c.status), "") << c.code;
  }
}

TEST(EndProcessDeathTest, RunsTheCleanupsLastRegisteredFirst) {
  EXPECT_EXIT(
      {
        AddExitCleanup("a", [] { Say("[a]"); });
        AddExitCleanup("b", [] { Say("[b]"); });
        AddExitCleanup("c", [] { Say("[c]"); });
        EndProcess(0);
      },
      ::testing::ExitedWithCode(0), "\\[c\\]\\[b\\]\\[a\\]");
}

TEST(EndProcessDeathTest, AFailingCleanupDoesNotStopTheOthers) {
  EXPECT_EXIT(
      {
        AddExitCleanup("a", [] { Say("[a]"); });
        AddExitCleanup("kaputt", [] { throw std::runtime_error("geht nicht"); });
        AddExitCleanup("c", [] { Say("[c]"); });
        EndProcess(7);
      },
      ::testing::ExitedWithCode(7), "\\[c\\].*kaputt.*geht nicht.*\\[a\\]");
}

TEST(EndProcessDeathTest, ACleanupThatEndsAgainOnlyLetsTheOthersRun) {
  EXPECT_EXIT(
      {
        AddExitCleanup("a", [] { Say("[a]"); });
        AddExitCleanup("b", [] {
          Say("[b]");
          EndProcess(9);
        });
        AddExitCleanup("c", [] { Say("[c]"); });
        EndProcess(4);
      },
      ::testing::ExitedWithCode(4), "\\[c\\]\\[b\\]\\[a\\]");
}

TEST(EndProcessDeathTest, FlushesBufferedOutput) {
  test::TempTree tree;
  std::string out = tree.Path("stdout.txt");
  EXPECT_EXIT(
      {
        if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
        std::cout << "cout,";
        std::printf("printf");
        EndProcess(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream written(out);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), "cout,printf");
}

}  // namespace
}  // namespace qz
