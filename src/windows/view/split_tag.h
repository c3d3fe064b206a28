#pragma once
// An element's tag is its ID, or the ID, character 255 and an option text (the
// option text may hold further characters 255 between its options).
#include <string>
#include <string_view>

namespace qz {

inline constexpr char kTagSeparator = '\xFF';

// The ID (everything before the first character 255); rest receives the option
// text after it, "" when the tag has none.
std::string SplitTag(std::string_view tag, std::string& rest);
// The ID part of a tag, as a view of it.
std::string_view TagId(std::string_view tag);
// True when the option letter occurs in the option text of the tag (exact case).
bool TagHasOption(std::string_view tag, char option);

}  // namespace qz
