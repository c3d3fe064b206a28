#pragma once
// The one random source of the run time: the function and keyword RND,
// ZUFALLSZAHL, ZUFALLSLISTE, the shuffle of stacks and their ZUFALLSZAHLEN draw
// from one generator per runtime, seeded from the system on first use, from a
// nanosecond clock at the run preparation and before every shuffle. RNDSTART
// seeds it anew, so that a script that starts it with the same number always
// draws the same sequence after that.
#include <random>

namespace qz {

std::mt19937& RandomGenerator();

// A random number from 0 up to, not including, 1.
double RandomFraction();

// Seeds the generator from every bit of the number; 0 leaves it as it is.
void SeedRandom(double seed);
// Seeds the generator from a nanosecond clock, so two seedings differ even
// within one tick of a coarser clock.
void SeedRandomFromClock();

}  // namespace qz
