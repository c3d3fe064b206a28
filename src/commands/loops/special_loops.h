#pragma once
// The items of the special loops (option X of the loop start): files, folders,
// registry subkeys and values, windows, the lines of a text. Each call gives the
// item of one pass; an empty item ends the loop.
#include <cstdint>
#include <string>

namespace qz {

struct LoopInstance;

namespace loopkind {
inline constexpr int32_t kFiles = 1;
inline constexpr int32_t kFilesAndFolders = 2;
inline constexpr int32_t kFolders = 3;
inline constexpr int32_t kSubkeys = 4;
inline constexpr int32_t kValues = 5;
inline constexpr int32_t kWindows = 6;
inline constexpr int32_t kTextLines = 7;
}  // namespace loopkind

// The item of the pass. Param is the loop's option P, expanded; firstPass starts
// the walk afresh, otherwise it goes on from what the loop's state holds. A kind
// without items gives "".
std::string SpecialLoopItem(double kind, const std::string& param, LoopInstance& state,
                            bool firstPass);

// The item of a later pass of a text-line loop whose text is known to be the one
// it holds, without the text: its next line.
std::string NextHeldTextLine(LoopInstance& state);

}  // namespace qz
