#pragma once
// TextSearch: the search of the text command, plain or with a wildcard pattern.
#include <cstdint>
#include <string_view>

namespace qz {

// The 1-based position of SearchText in Source, 0 when it is not there (or is
// empty). CompareMode 1 ignores case, 0 compares exactly.
// - Plain, forwards: the first occurrence that begins at or after |Start|.
// - Plain, backwards: the last occurrence that lies within the first Start
//   characters (the whole source when Start is -1).
// - Wildcard: SearchText is a pattern (like_search.h), looked for with
//   LikeSearchPos; CompareMode 1 upper-cases both texts first.
int32_t TextSearch(std::string_view Source, std::string_view SearchText, int32_t Start,
                   int32_t CompareMode, bool Backwards, bool Wildcard);

}  // namespace qz
