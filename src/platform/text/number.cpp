#include "platform/text/number.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "platform/text/short_text.h"
#include "platform/text/text.h"

namespace qz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

size_t SkipDigits(std::string_view text, size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// Steps before reading: drop "'" and blanks, drop the group mark (of "." and ",",
// the one that occurs first when both occur) and read "," as ".".
std::string NormalizeNumberText(std::string_view text) {
  const size_t dot = text.find('.');
  const size_t comma = text.find(',');
  const bool bothMarks = dot != std::string_view::npos && comma != std::string_view::npos;
  const char groupMark = bothMarks ? (dot < comma ? '.' : ',') : '\0';
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\'' || c == groupMark || IsSkippedBlank(c)) continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

// Reads the digits of a radix number at text[pos] as an unsigned 32-bit pattern.
// Empty when no digit follows or the value needs more than 32 bits. end receives
// the position after the digits.
std::optional<uint32_t> ReadRadixDigits(std::string_view text, size_t pos, int radix, size_t& end) {
  uint64_t value = 0;
  size_t digits = 0;
  for (; pos < text.size() && DigitValue(text[pos]) < radix; ++pos, ++digits) {
    value = value * radix + DigitValue(text[pos]);
    if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  end = pos;
  if (digits == 0) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// "&H" hexadecimal or "&O" octal at text[0]; the bit pattern is a signed 32-bit value.
std::optional<int32_t> ReadRadixNumber(std::string_view text, size_t& end) {
  if (text.size() < 2 || text[0] != '&') return std::nullopt;
  const char kind = UpperChar(text[1]);
  const int radix = kind == 'H' ? 16 : (kind == 'O' ? 8 : 0);
  if (radix == 0) return std::nullopt;
  const auto bits = ReadRadixDigits(text, 2, radix, end);
  if (!bits) return std::nullopt;
  return static_cast<int32_t>(*bits);
}

struct DecimalSeparators {
  char decimal;
  char group;  // '\0' when the locale's group mark has no Windows-1252 character
};

// The extent of a decimal number at the start of text: sign, digits with group
// marks before the decimal point, fraction, exponent ("E" or "D"). Returns the end
// of the number (0 when there is none) and the end of its mantissa.
size_t ScanDecimal(std::string_view text, DecimalSeparators marks, size_t& mantissaEnd) {
  size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t digits = 0;
  for (; pos < text.size(); ++pos) {
    if (IsDigit(text[pos])) {
      ++digits;
    } else if (!(marks.group && text[pos] == marks.group && digits > 0)) {
      break;
    }
  }
  if (pos < text.size() && text[pos] == marks.decimal) {
    const size_t fractionEnd = SkipDigits(text, pos + 1);
    digits += fractionEnd - pos - 1;
    pos = fractionEnd;
  }
  if (digits == 0) return 0;
  mantissaEnd = pos;
  if (pos < text.size() && (UpperChar(text[pos]) == 'E' || UpperChar(text[pos]) == 'D')) {
    size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponentEnd = SkipDigits(text, exponent);
    if (exponentEnd > exponent) pos = exponentEnd;
  }
  return pos;
}

// Converts a scanned number (sign, digits, ".", exponent mark) to a double;
// 0 when it is out of the double's range.
double ConvertDecimal(std::string number, size_t mantissaEnd) {
  if (mantissaEnd < number.size()) number[mantissaEnd] = 'e';
  const size_t start = number[0] == '+' ? 1 : 0;
  double value = 0;
  const auto result = std::from_chars(number.data() + start, number.data() + number.size(), value);
  return result.ec == std::errc() ? value : 0;
}

template <typename Int>
std::optional<Int> RoundHalfEven(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = std::floor(value);
  const double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max()) {
    return std::nullopt;
  }
  return static_cast<Int>(whole);
}

char LocaleMark(const QString& mark, char fallback) {
  const std::string ansi = QStringToAnsi(mark);
  return ansi.size() == 1 && ansi[0] != '?' ? ansi[0] : fallback;
}

// The default locale's marks as last read; process-wide like the default locale.
struct LocaleMarks {
  bool read = false;
  DecimalSeparators marks{'.', '\0'};
  uint32_t generation = 0;
};

LocaleMarks& KeptMarks() {
  static LocaleMarks kept;
  return kept;
}

// Reading the locale costs a run's start, and many scripts never turn a text
// into a number: the marks are read when first wanted after a refresh.
DecimalSeparators CurrentMarks() {
  LocaleMarks& kept = KeptMarks();
  if (!kept.read) {
    const QLocale locale = DefaultLocale();
    kept.marks = {LocaleMark(locale.decimalPoint(), '.'),
                  LocaleMark(locale.groupSeparator(), '\0')};
    kept.read = true;
    ++kept.generation;
  }
  return kept.marks;
}

// Plain decimal text: an optional sign, digits and at most one ".", nothing else.
// It reads the same with or without NormalizeNumberText, so it needs no copy.
bool IsPlainDecimal(std::string_view text) {
  size_t pos = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    if (IsDigit(text[pos])) {
      digits = true;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::optional<double> WholeNumberText(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative || (at != end && *at == '+')) ++at;
  // Up to 15 digits: a whole number that a double holds exactly.
  if (at == end || end - at > 15) return std::nullopt;
  // Read on every calculation of a variable's text: one test a digit (a byte
  // below "0" wraps round to a large digit value).
  int64_t value = 0;
  for (; at != end; ++at) {
    const auto digit = static_cast<unsigned char>(*at - '0');
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  // -0 stays -0, as the general reading gives it.
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

double StrToNumber(std::string_view text) {
  if (const std::optional<double> whole = WholeNumberText(text)) return *whole;
  if (IsPlainDecimal(text)) {
    double value = 0;
    const char* start = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
  }
  const std::string number = NormalizeNumberText(text);
  size_t end = 0;
  if (number.starts_with('&')) return ReadRadixNumber(number, end).value_or(0);
  size_t mantissaEnd = 0;
  end = ScanDecimal(number, {'.', '\0'}, mantissaEnd);
  if (end == 0) return 0;
  // The group marks are gone, so the scanned text is plain digits and ".".
  return ConvertDecimal(number.substr(0, end), mantissaEnd);
}

bool IsNumeric(std::string_view text) {
  // Texts asked about are short and mostly names: plain loops beat a search
  // for each of the two blanks.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t first = 0;
  size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  if (first == last) return false;
  while (blank(text[last - 1])) --last;
  text = text.substr(first, last - first);
  size_t end = 0;
  if (text.starts_with('&')) {
    return ReadRadixNumber(text, end) && UpperChar(text[1]) == 'H' && end == text.size();
  }
  size_t mantissaEnd = 0;
  end = ScanDecimal(text, CurrentMarks(), mantissaEnd);
  return end != 0 && end == text.size();
}

namespace {

// "00" to "99": a whole number's digits are written two at a time.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}

constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// A whole number below 1e15 has at most 15 digits and no separator: its digits
// (-0 as "0", which never shows a sign), written from the end of the buffer.
// Every number a calculation stores is written here, so it takes two digits a
// step without the general conversion's length pass.
std::string_view WholeNumberDigits(double value, std::array<char, 24>& buffer) {
  const auto whole = static_cast<int64_t>(value);
  uint64_t magnitude = whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);
  char* const end = buffer.data() + buffer.size();
  char* start = end;
  while (magnitude >= 100) {
    const size_t pair = static_cast<size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    start -= 2;
    start[0] = kDigitPairs[pair];
    start[1] = kDigitPairs[pair + 1];
  }
  if (magnitude >= 10) {
    start -= 2;
    start[0] = kDigitPairs[magnitude * 2];
    start[1] = kDigitPairs[magnitude * 2 + 1];
  } else {
    *--start = static_cast<char>('0' + magnitude);
  }
  if (whole < 0) *--start = '-';
  return {start, static_cast<size_t>(end - start)};
}

}  // namespace

std::string FormatNumber(double value) {
  if (value == 0) return "0";  // also for -0, which never shows a sign
  if (IsSmallWholeNumber(value)) {
    std::array<char, 24> digits;
    return std::string(WholeNumberDigits(value, digits));
  }
  char buffer[64];
  // General format with 15 significant digits: plain notation while the decimal
  // exponent lies in -5 .. 14, else "1E+15", "1E-05"; no trailing zeros.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  const char decimal = DecimalSeparator();
  for (char& c : text) c = c == '.' ? decimal : UpperChar(c);
  return text;
}

void FormatNumberInto(double value, std::string& text) {
  if (!IsSmallWholeNumber(value)) {
    text = FormatNumber(value);
    return;
  }
  std::array<char, 24> buffer;
  const std::string_view digits = WholeNumberDigits(value, buffer);
  // A number stored over the last one mostly has as many digits: the text keeps
  // its room and takes the digits without the general assignment's checks. A
  // shorter text (an empty result) takes them whole, not filled first.
  if (digits.size() > text.size()) {
    text.assign(digits);
    return;
  }
  text.resize(digits.size());
  // At most 16 characters: moved inline, without a library call.
  MoveText(text.data(), digits.data(), digits.size());
}

std::string FormatSingle(float value) {
  char digits[32];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
  double rounded = 0;
  std::from_chars(digits, written.ptr, rounded);
  return FormatNumber(rounded);
}

char DecimalSeparator() { return CurrentMarks().decimal; }

namespace {

// The choice of the default locale still to be made, if any.
void (*gDeferredChoice)() = nullptr;

}  // namespace

void SetDefaultLocale(const QLocale& locale) {
  gDeferredChoice = nullptr;
  QLocale::setDefault(locale);
  RefreshLocaleMarks();
}

void DeferDefaultLocale(void (*choose)()) {
  gDeferredChoice = choose;
  RefreshLocaleMarks();
}

void MakeDeferredLocale() {
  if (void (*choose)() = std::exchange(gDeferredChoice, nullptr)) {
    choose();
    RefreshLocaleMarks();
  }
}

QLocale DefaultLocale() {
  MakeDeferredLocale();
  return QLocale();
}

void RefreshLocaleMarks() { KeptMarks().read = false; }

uint32_t LocaleMarksGeneration() {
  CurrentMarks();
  return KeptMarks().generation;
}

std::optional<int16_t> RoundToInt16(double value) { return RoundHalfEven<int16_t>(value); }

std::optional<int32_t> RoundToInt32(double value) { return RoundHalfEven<int32_t>(value); }

std::optional<int64_t> RoundToInt64(double value) {
  // 2^63, the first double past the range (its limit is no double).
  constexpr double kPastLimit = 9223372036854775808.0;
  // From 2^52 on every double is a whole number already.
  constexpr double kAllWhole = 4503599627370496.0;
  if (!std::isfinite(value) || value >= kPastLimit || value < -kPastLimit) return std::nullopt;
  if (std::fabs(value) >= kAllWhole) return static_cast<int64_t>(value);
  return RoundHalfEven<int64_t>(value);
}

namespace {

bool GermanLocale() { return DefaultLocale().language() == QLocale::German; }

}  // namespace

std::string TruthText(bool value) {
  if (GermanLocale()) return value ? "Wahr" : "Falsch";
  return value ? "True" : "False";
}

std::optional<bool> TruthValue(std::string_view text) {
  if (IsNumeric(text)) return StrToNumber(text) != 0;
  const std::string_view word = TrimBlanks(text);
  if (EqualsNoCase(word, "True") || (GermanLocale() && EqualsNoCase(word, "Wahr"))) return true;
  if (EqualsNoCase(word, "False") || (GermanLocale() && EqualsNoCase(word, "Falsch"))) return false;
  return std::nullopt;
}

}  // namespace qz
