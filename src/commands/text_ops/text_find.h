#pragma once
// Finding one text inside another as the text command compares: without regard to
// case (the Windows-1252 case table) or exactly. Positions here are 0-based and
// npos means "not found"; the steps turn them into the 1-based positions scripts
// see. Nothing is copied: case-insensitive searches compare byte by byte, so a
// step that searches a long text many times stays linear.
#include <cstddef>
#include <string_view>
#include <vector>

namespace qz::textops {

inline constexpr size_t kNotFound = std::string_view::npos;

// The first occurrence of what that begins at or after from; kNotFound when there
// is none or what is empty.
size_t FindText(std::string_view text, std::string_view what, size_t from, bool ignoreCase);
// The last occurrence of what that ends at or before endLimit (a count of
// characters from the start; beyond the text means the whole text); kNotFound when
// there is none or what is empty.
size_t FindLastText(std::string_view text, std::string_view what, size_t endLimit, bool ignoreCase);
// The pieces between the occurrences of the delimiter, found from left to right
// without overlap: a text without one is one piece, an empty delimiter gives the
// whole text as one piece. The pieces view the text.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view delimiter,
                                        bool ignoreCase);

}  // namespace qz::textops
