#pragma once
// LikeSearchPos: where a wildcard match lies inside a text. The pattern is read as
// the run time's one wildcard matcher reads it ("?", "*", "#", "[list]",
// "[!list]"). With IgnoreCase the pattern must be upper-cased already, and each
// character of the text is read as its upper case, without an upper-cased copy.
//
// Forwards (Start below 1 means 1) the result is the start of the match that ends
// first among those beginning at or after Start, and of those ending there the one
// that begins last. Backwards (Start below 0 means the text's length) it is the
// last start of a match that lies wholly within the first Start characters. 1-based;
// 0 when there is no such match. A pattern that matches the empty text matches at
// Start itself.
//
// The text is scanned once (twice over the match found) by the set of pattern
// positions a match could be in, never by trying pieces: the work grows with the
// distance searched times the pattern's length / 64, and a pattern that needs more
// characters than the text holds is not scanned for at all.
#include <cstdint>
#include <string_view>

namespace qz {

int32_t LikeSearchPos(std::string_view Text, std::string_view Pattern, int32_t Start,
                      bool Backwards, bool IgnoreCase = false);

}  // namespace qz
