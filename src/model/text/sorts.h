#pragma once
// The sorts that stacks, the text-operation command, the line sort of the
// substitution and the privilege list share: one partition sort in two orders.
//
// Both sort the elements low to high of an array in place, ascending; indexes are
// positions in the array. Elements that compare equal keep no particular order,
// but the order they end in is always the same for the same input, so a script
// sees the same result on every run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// By binary comparison, byte by byte (so upper case sorts before lower case and
// Windows-1252 letters after "z"). Nothing happens for a range outside the array
// or with fewer than two elements.
void QuickSortText(std::vector<std::string>& items, int64_t low, int64_t high);
// By each element's number as StrToNumber reads it (a text without a number
// counts as its leading number, often 0).
void QuickSortNumeric(std::vector<std::string>& items, int64_t low, int64_t high);
// Splits text at every delimiter (exact), sorts all parts with QuickSortText and
// joins them again with the delimiter. An empty delimiter leaves the text as it is.
std::string SortDelimited(std::string_view text, std::string_view delimiter);

}  // namespace qz
