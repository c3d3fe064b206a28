#include "platform/random_numbers.h"

#include <bit>
#include <chrono>
#include <cstdint>

#include "platform/runtime.h"

namespace qz {
namespace {

struct RandomState {
  std::mt19937 generator{std::random_device{}()};
};

}  // namespace

std::mt19937& RandomGenerator() { return CurrentState<RandomState>().generator; }

double RandomFraction() { return RandomGenerator()() / 4294967296.0; }

void SeedRandom(double seed) {
  if (seed == 0) return;
  const auto bits = std::bit_cast<uint64_t>(seed);
  std::seed_seq sequence{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
  RandomGenerator().seed(sequence);
}

void SeedRandomFromClock() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::seed_seq sequence{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32)};
  RandomGenerator().seed(sequence);
}

}  // namespace qz
