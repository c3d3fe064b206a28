#pragma once
// The system's text of a time interval, as the shell writes one: the hours,
// minutes and seconds that are not zero (the seconds while digits are left), each a
// blank, the number, a blank and its unit word (" 1 Min. 14 Sek."), the milliseconds
// rounded to whole seconds. `digits` counts pairs of significant digits, 3 when
// below 1: where they run out, the class's further digits are zeros and the
// smaller classes are left out (74 seconds: " 1 Min. 14 Sek." with two pairs,
// " 1 Min. 10 Sek." with one).
#include <cstdint>
#include <string>

namespace qz {

std::string FormatTimeInterval(uint32_t milliseconds, int32_t digits);

}  // namespace qz
