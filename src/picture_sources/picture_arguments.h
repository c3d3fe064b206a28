#pragma once
// The arguments of pseudo-picture names: "%NAME(argument)tail%", where a tail
// that opens with "," carries a number ("%ICON(datei.ico),48%").
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// The argument between the first "(" and the first ")" after it, and the text
// that follows that ")".
struct ParenArgument {
  std::string argument;
  std::string tail;
};

ParenArgument ArgumentOf(const std::string& text);

// The leading number of the text after a "," that opens the tail (as far as it
// reads as a number: "48%" is 48); the default when the tail does not begin with
// ","; nothing when the number does not fit 16 bits.
std::optional<int16_t> NumberAfterComma(const std::string& tail, int16_t defaultValue);

}  // namespace qz
