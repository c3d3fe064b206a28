#include "commands/keywords/random_numbers.h"

#include <bit>
#include <cstdint>

#include "platform/runtime.h"

namespace qz {
namespace {

struct RandomState {
  std::mt19937 generator{std::random_device{}()};
};

}  // namespace

std::mt19937& KeywordRandomGenerator() { return Rt().Get<RandomState>().generator; }

double RandomFraction() { return KeywordRandomGenerator()() / 4294967296.0; }

void SeedKeywordRandom(double seed) {
  if (seed == 0) return;
  const auto bits = std::bit_cast<uint64_t>(seed);
  std::seed_seq sequence{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
  KeywordRandomGenerator().seed(sequence);
}

}  // namespace qz
