#pragma once
// The standard data formats that scripts name by number, for the clipboard and
// for drag and drop, as the MIME types the toolkit's data carries:
//   1 text, 2 bitmap, 3 metafile, 4 rich text, 5 file list, 6 link,
//   7 palette, 8 device-independent bitmap
// Any other number is a format of its own, so that what a script puts under a
// number it reads back under the same number.
#include <QString>
#include <cstdint>

namespace qz {

QString MapDataFormat(int64_t number);

namespace dataformat {
inline constexpr int64_t kText = 1;
inline constexpr int64_t kBitmap = 2;
inline constexpr int64_t kFileList = 5;
}  // namespace dataformat

}  // namespace qz
