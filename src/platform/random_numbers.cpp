#include "platform/random_numbers.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/runtime.h"

namespace qz {
namespace {

// Seeding costs more than a program that draws nothing should pay (a start
// seeds twice): the generator is made, and seeded from the clock reading kept
// for it, only when a number is drawn, with the numbers it would have given
// had it been seeded at once. The generator's 5 KB state is not even reserved
// before then.
struct RandomState {
  std::unique_ptr<std::mt19937> generator;
  std::optional<int64_t> pendingClock;
};

RandomState& Random() { return CurrentState<RandomState>(); }

void SeedFromClockReading(std::mt19937& generator, int64_t now) {
  std::seed_seq sequence{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32)};
  generator.seed(sequence);
}

}  // namespace

std::mt19937& RandomGenerator() {
  RandomState& state = Random();
  if (!state.generator) [[unlikely]] {
    state.generator = state.pendingClock ? std::make_unique<std::mt19937>()
                                         : std::make_unique<std::mt19937>(std::random_device{}());
  }
  if (state.pendingClock) [[unlikely]] {
    SeedFromClockReading(*state.generator, *state.pendingClock);
    state.pendingClock.reset();
  }
  return *state.generator;
}

double RandomFraction() { return RandomGenerator()() / 4294967296.0; }

void SeedRandom(double seed) {
  if (seed == 0) return;
  const auto bits = std::bit_cast<uint64_t>(seed);
  std::seed_seq sequence{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
  RandomGenerator().seed(sequence);
}

void SeedRandomFromClock() {
  Random().pendingClock = std::chrono::steady_clock::now().time_since_epoch().count();
}

}  // namespace qz
