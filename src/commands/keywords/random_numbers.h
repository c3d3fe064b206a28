#pragma once
// The random numbers of the keywords RND, ZUFALLSZAHL and ZUFALLSLISTE: one
// generator per runtime, seeded from the system on first use. RNDSTART seeds it
// anew, so that a script that starts it with the same number always draws the
// same sequence after that.
#include <random>

namespace qz {

std::mt19937& KeywordRandomGenerator();

// A random number from 0 up to, not including, 1.
double RandomFraction();

// Seeds the generator from every bit of the number; 0 leaves it as it is.
void SeedKeywordRandom(double seed);

}  // namespace qz
