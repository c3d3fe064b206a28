#pragma once
// The shell's short text of a byte count: below 1024 the count and " Bytes"
// ("532 Bytes"); above, three significant digits in the largest unit of 1024
// that leaves a number below 1000 ("1,50 KB", "15,0 KB", "150 KB", "0,97 MB"),
// cut off, not rounded, with the locale's decimal separator. Negative counts
// keep the "Bytes" form.
#include <cstdint>
#include <string>

namespace qz {

std::string FormatByteSize(int64_t bytes);

}  // namespace qz
