#include "system/files/byte_size.h"

#include <array>
#include <string_view>

#include "platform/text/number.h"

namespace qz {
namespace {

constexpr std::array<std::string_view, 6> kUnits = {"KB", "MB", "GB", "TB", "PB", "EB"};

// value / unit with `decimals` decimals, cut off; the product cannot overflow
// in 128 bits for any 64-bit count.
std::string Scaled(uint64_t value, uint64_t unit, int decimals) {
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const auto scaled = static_cast<uint64_t>(static_cast<unsigned __int128>(value) * scale / unit);
  std::string text = std::to_string(scaled / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    text += DecimalSeparator();
    text += fraction;
  }
  return text;
}

}  // namespace

std::string FormatByteSize(int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " Bytes";
  const auto value = static_cast<uint64_t>(bytes);
  uint64_t unit = 1024;
  // Every 64-bit count is below 10 EB, so the last unit always answers.
  for (const std::string_view name : kUnits) {
    // Three significant digits: two decimals below 10 units, one below 100,
    // none below 1000; from 1000 units on the next unit takes over.
    const uint64_t whole = value / unit;
    const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : whole < 1000 ? 0 : -1;
    if (decimals >= 0) return Scaled(value, unit, decimals) + " " + std::string(name);
    unit *= 1024;
  }
  return {};
}

}  // namespace qz
