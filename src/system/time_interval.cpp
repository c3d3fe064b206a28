#include "system/time_interval.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qz {
namespace {

constexpr int32_t kDefaultDigitPairs = 3;
// More pairs than the longest interval has digits change nothing.
constexpr int32_t kMostDigitPairs = 10;

struct TimeClass {
  uint32_t value;
  std::string_view unit;
};

// Writes one class with the significant digits left, and counts them off.
void WriteClass(std::string& text, uint32_t value, std::string_view unit, int& significant) {
  std::string number = std::to_string(value);
  const auto kept = static_cast<size_t>(significant);
  if (number.size() > kept) {
    number.replace(kept, std::string::npos, number.size() - kept, '0');
    significant = 0;
  } else {
    significant -= static_cast<int>(number.size());
  }
  text += ' ';
  text += number;
  text += ' ';
  text += unit;
}

}  // namespace

std::string FormatTimeInterval(uint32_t milliseconds, int32_t digits) {
  int significant = 2 * (digits < 1 ? kDefaultDigitPairs : std::min(digits, kMostDigitPairs));
  const uint32_t seconds = static_cast<uint32_t>((uint64_t{milliseconds} + 500) / 1000);
  const std::array classes = {
      TimeClass{seconds / 3600, "Std."},
      TimeClass{seconds % 3600 / 60, "Min."},
  };
  std::string text;
  for (const TimeClass& timeClass : classes) {
    if (timeClass.value != 0 && significant > 0) {
      WriteClass(text, timeClass.value, timeClass.unit, significant);
    }
  }
  if (significant > 0) WriteClass(text, seconds % 60, "Sek.", significant);
  return text;
}

}  // namespace qz
