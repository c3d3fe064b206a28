#pragma once
// The escapes of a text to be expanded, turned before its references are:
// "^M" -> CR LF, "^T" -> TAB, "^E" -> ESC (case-sensitive) and, with line breaks,
// the pilcrow (0xB6) -> CR LF.
#include <string>
#include <string_view>

namespace qz {

bool HasEscapes(std::string_view text, bool lineBreaks);
std::string ExpandEscapes(std::string_view text, bool lineBreaks);

}  // namespace qz
