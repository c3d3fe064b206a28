// ALSA's error lines go to the program's own handler: the first is said once
// in a line of the program's, the others not at all, and none while a quiet
// scope lives. Each case runs in a fresh process, as the line is said once for
// the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media/sound/alsa_library.h"

namespace qz {
namespace {

// Asks the sequencer of a name no configuration knows: ALSA reports it as an error.
void OpenUnknownSequencer(const AlsaFunctions& alsa) {
  snd_seq_t* seq = nullptr;
  if (alsa.seqOpen(&seq, "quazor_kein_sequencer", SND_SEQ_OPEN_OUTPUT, 0) >= 0) {
    alsa.seqClose(seq);
  }
}

// Lines of others (Qt's) that may come first: none of the program's.
const std::string kOthersFirst = "^([^q][^\n]*\n)*";

class AlsaErrorsDeathTest : public ::testing::Test {
 protected:
  AlsaErrorsDeathTest() : saved_(GTEST_FLAG_GET(death_test_style)) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  ~AlsaErrorsDeathTest() override { GTEST_FLAG_SET(death_test_style, saved_); }
  void SetUp() override {
    if (!Alsa(LibraryUse::kLookOnly)) GTEST_SKIP() << "needs libasound2";
  }

 private:
  std::string saved_;
};

TEST_F(AlsaErrorsDeathTest, TheFirstErrorIsSaidOnceInOneLine) {
  EXPECT_EXIT(
      {
        RouteAlsaErrors();
        OpenUnknownSequencer(*Alsa());
        OpenUnknownSequencer(*Alsa());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      kOthersFirst + "quazor: ALSA: [^\n]*quazor_kein_sequencer[^\n]*\n$");
}

TEST_F(AlsaErrorsDeathTest, AQuietScopeSaysNothingAndLeavesTheLineForLater) {
  EXPECT_EXIT(
      {
        {
          QuietAlsaErrors quiet;
          OpenUnknownSequencer(*Alsa());
        }
        std::fputs("danach\n", stderr);
        OpenUnknownSequencer(*Alsa());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), kOthersFirst + "danach\nquazor: ALSA: [^\n]*\n$");
}

}  // namespace
}  // namespace qz
