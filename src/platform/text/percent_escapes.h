#pragma once
// "%XX" escapes for fields of line-based records: the bytes a format cannot
// hold as they are written as "%" and two upper-case hex digits.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

using ByteTest = bool (*)(unsigned char byte);

// The value of a hex digit in either case; -1 for any other character.
int HexDigitValue(char c);

// Appends text with every byte that needsEscape picks, and every "%", escaped.
void AppendPercentEscaped(std::string& out, std::string_view text, ByteTest needsEscape);

// The bytes of an escaped field; none when a "%" is not followed by two hex
// digits, or when a byte that mustStandEscaped picks stands unescaped.
std::optional<std::string> PercentUnescaped(std::string_view field,
                                            ByteTest mustStandEscaped = nullptr);

}  // namespace qz
