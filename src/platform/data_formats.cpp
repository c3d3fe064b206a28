#include "platform/data_formats.h"

#include <array>

namespace qz {
namespace {

// The MIME types of the formats 1 to 8. The bitmap is the toolkit's image
// value, which every image a drag or the clipboard offers is read into.
constexpr std::array<const char*, 8> kStandardFormats = {
    "text/plain",              // 1
    "application/x-qt-image",  // 2
    "image/x-wmf",             // 3
    "text/rtf",                // 4
    "text/uri-list",           // 5
    "application/x-link",      // 6
    "application/x-palette",   // 7
    "image/bmp",               // 8
};

}  // namespace

QString MapDataFormat(int64_t number) {
  if (number >= 1 && number <= static_cast<int64_t>(kStandardFormats.size())) {
    return QString::fromLatin1(kStandardFormats[static_cast<size_t>(number - 1)]);
  }
  return QStringLiteral("application/x-quazor-format-%1").arg(number);
}

}  // namespace qz
