// The generator is seeded when a number is first drawn, with the numbers an
// immediate seeding would have given: an explicit seed after a clock seeding
// wins, a clock seeding after an explicit seed takes effect, and each runtime
// draws from its own generator.
#include "platform/random_numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/runtime.h"

namespace qz {
namespace {

// What SeedRandom(seed) followed by `count` draws gives, worked out here.
std::vector<double> DrawsAfterSeed(double seed, int count) {
  const auto bits = std::bit_cast<uint64_t>(seed);
  std::seed_seq sequence{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
  std::mt19937 generator(sequence);
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(generator() / 4294967296.0);
  return draws;
}

std::vector<double> Draw(int count) {
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(RandomFraction());
  return draws;
}

TEST(RandomNumbers, ASeedGivesItsSequenceWhateverSeedingsCameBefore) {
  const struct {
    const char* what;
    bool clockFirst;
    bool drawFirst;
  } cases[] = {
      {"a fresh generator", false, false},
      {"a clock seeding not yet drawn from", true, false},
      {"a clock seeding drawn from", true, true},
      {"a system seeding drawn from", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime runtime;
    ScopedRuntime use(runtime);
    if (c.clockFirst) SeedRandomFromClock();
    if (c.drawFirst) Draw(3);
    SeedRandom(12.5);
    EXPECT_EQ(Draw(5), DrawsAfterSeed(12.5, 5));
  }
}

TEST(RandomNumbers, AClockSeedingAfterASeedTakesEffectAtTheNextDraw) {
  Runtime runtime;
  ScopedRuntime use(runtime);
  SeedRandom(7);
  const std::vector<double> expected = DrawsAfterSeed(7, 6);
  EXPECT_EQ(Draw(2), std::vector<double>(expected.begin(), expected.begin() + 2));
  SeedRandomFromClock();
  EXPECT_NE(Draw(4), std::vector<double>(expected.begin() + 2, expected.end()));
  SeedRandom(0);  // leaves the generator as it is
  SeedRandom(7);
  EXPECT_EQ(Draw(6), expected);
}

}  // namespace
}  // namespace qz
