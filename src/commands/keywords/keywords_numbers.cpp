// The number keywords: colour numbers, number bases, unsigned readings of 16- and
// 32-bit numbers, the tick count, tests and arithmetic, angles and random
// numbers. Real numbers are written as the run time writes every number
// (FormatNumber: 15 significant digits, the locale's separator).
#include <time.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "commands/keywords/keywords.h"
#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "platform/random_numbers.h"
#include "platform/text/number.h"

namespace qz::keywords {
namespace {

constexpr double kRadiansPerDegree = 0.017453292;
constexpr int kDefaultBinaryDigits = 16;
constexpr int16_t kSmallestRandomList = 2;
constexpr int16_t kLargestRandomList = 1000;

// The digit 1 to 9 that ends a keyword's name ("HEX4"); 0 when it ends otherwise.
int TrailingDigit(std::string_view name) {
  const char last = name.empty() ? '\0' : name.back();
  return last >= '1' && last <= '9' ? last - '0' : 0;
}

// The 32 bits of a number in base 16 or 8, capitals, without leading zeros;
// negative numbers as their two's complement.
std::string InBase(int32_t value, unsigned base) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  auto bits = static_cast<uint32_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[bits % base]);
    bits /= base;
  } while (bits != 0);
  return digits;
}

// With a digit d at the end of the name: the last d characters of "0000000"
// followed by the digits (padded with zeros, or cut).
std::string Padded(std::string digits, int width) {
  if (width == 0) return digits;
  digits.insert(0, "0000000");
  return digits.substr(digits.size() - std::min(digits.size(), static_cast<size_t>(width)));
}

std::string InBaseOfName(const Reference& ref, unsigned base) {
  return Padded(InBase(ExprInt32(ref.upperArgs), base), TrailingDigit(ref.name));
}

}  // namespace

std::string ColourNumber(Reference& ref) { return std::to_string(ParseColor(ref.args)); }

std::string Hex(Reference& ref) { return InBaseOfName(ref, 16); }

std::string Oct(Reference& ref) { return InBaseOfName(ref, 8); }

std::string Bin(Reference& ref) {
  const auto bits = static_cast<uint32_t>(ExprInt32(ref.upperArgs));
  const int digit = TrailingDigit(ref.name);
  const int count = digit == 0 ? kDefaultBinaryDigits : digit;
  std::string digits;
  for (int bit = count - 1; bit >= 0; --bit) digits += (bits >> bit) & 1 ? '1' : '0';
  return digits;
}

std::string Unsigned16(Reference& ref) {
  const int32_t value = ExprInt16(ref.upperArgs);
  return std::to_string(value < 0 ? value + 65536 : value);
}

std::string Unsigned32(Reference& ref) {
  const int64_t value = ExprInt32(ref.upperArgs);
  return std::to_string(value < 0 ? value + 4294967296 : value);
}

std::string Ticks(Reference&) {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto milliseconds =
      static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(milliseconds)));
}

std::string IsNumber(Reference& ref) { return BoolText(IsNumeric(ref.args)); }

std::string Calculate(Reference& ref) { return FormatNumber(CalcExpr(ref.args)); }

std::string IfThenElse(Reference& ref) {
  const auto [condition, then, otherwise] = SplitArgs(ref.args, 3, false);
  return CalcExpr(condition) != 0 ? then : otherwise;
}

std::string Pi(Reference&) { return FormatNumber(4 * std::atan(1.0)); }

std::string DegreesToRadians(Reference& ref) {
  if (ref.upperArgs.empty()) return FormatNumber(kRadiansPerDegree);
  return FormatNumber(CalcExpr(ref.upperArgs) * kRadiansPerDegree);
}

std::string RadiansToDegrees(Reference& ref) {
  if (ref.upperArgs.empty()) return FormatNumber(1 / kRadiansPerDegree);
  return FormatNumber(CalcExpr(ref.upperArgs) / kRadiansPerDegree);
}

std::string RandomNumber(Reference& ref) {
  const double limit = ref.upperArgs.empty() ? 0 : CalcExpr(ref.upperArgs);
  return FormatNumber(RandomFraction() * limit);
}

std::string RandomList(Reference& ref) {
  const int16_t last = ExprInt16(ref.upperArgs);
  if (last < kSmallestRandomList || last > kLargestRandomList) return "\r\n";
  std::vector<int> numbers(static_cast<size_t>(last) + 1);
  std::iota(numbers.begin(), numbers.end(), 0);
  std::shuffle(numbers.begin(), numbers.end(), RandomGenerator());
  std::string list;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) list += "\r\n";
    list += std::to_string(numbers[i]);
  }
  return list;
}

}  // namespace qz::keywords
