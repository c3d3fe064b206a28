#pragma once
// Lengths between the script and the character engine: scripts give lengths in
// their default unit and read them in millimetres; the engine takes screen pixels.
#include <cstdint>
#include <string>

namespace qz {

// A length in the script's default unit (an expression) as screen pixels.
double AgentLengthToPixels(const std::string& value, bool vertical);
// Rounded to a whole pixel.
int32_t AgentWholePixels(double pixels);
// Screen pixels as millimetres, rounded to two decimals when asked, as text.
std::string AgentPixelsAsMillimetres(int32_t pixels, bool vertical, bool rounded);

}  // namespace qz
