#pragma once
// Number text, read and written in one place. Scripts write numbers with "." or
// "," and "&H" hexadecimal; the run time writes them with the decimal separator
// of the process locale (DefaultLocale(), which follows LANG / LC_ALL unless a test
// pins another default).
//
// The locale's marks (decimal and group separator) are read once and kept, since
// asking Qt for them costs more than most conversions that use them. Whoever
// changes the default locale does it through SetDefaultLocale, which reads them
// anew; the run preparation reads them anew too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLocale;

namespace qz {

// Reads the leading number of a text. "'" is dropped; when both "." and "," occur,
// the one that comes first is the group mark and is dropped; "," then reads as ".".
// Blanks, tabs and line feeds are skipped; an optional sign, digits with one ".",
// an exponent ("E" or "D"); or "&H" hexadecimal (a signed 32-bit value: "&HFFFF" is
// 65535, eight F digits are -1) and "&O" octal, either letter in any case. No
// leading number, a value beyond 32 bits after "&H"/"&O" or beyond the double's
// range gives 0.
double StrToNumber(std::string_view text);

// A text that is nothing but an optional sign and 1 to 15 digits: its value, the
// one StrToNumber reads; nothing for any other text. The common case, read in one
// pass.
std::optional<double> WholeNumberText(std::string_view text);

// True when the whole text (surrounding blanks allowed) is a number in the locale's
// format: sign, digits with the locale's decimal and group separators, exponent,
// or "&H" hexadecimal.
bool IsNumeric(std::string_view text);

// A whole number below 1e15: FormatNumber writes it digit for digit, and
// StrToNumber reads that text back as the same number (0 for -0). Asked by
// every calculation step and every store of a number, so kept inline.
inline bool IsSmallWholeNumber(double value) {
  // Below 1e15 the value fits a 64-bit integer, which drops its fraction as
  // trunc would, without a library call.
  return (value < 1e15 && value > -1e15) &&
         value == static_cast<double>(static_cast<int64_t>(value));
}

// Writes a double as the run time shows numbers: at most 15 significant digits,
// no trailing zeros, the locale's decimal separator, no group marks. Like the
// classic runtime it switches to exponent form when the decimal exponent of those
// 15 digits is 15 or more or below -4 ("1E+15", "1E-05", "1,5E+20"). -0 reads "0".
std::string FormatNumber(double value);
// FormatNumber(value) written into text, in the room text has.
void FormatNumberInto(double value, std::string& text);
// Writes a single-precision number as the run time shows one: rounded to 7
// significant digits, then written as FormatNumber writes a double.
std::string FormatSingle(float value);

// A truth value as text when it is converted to one: the locale's word
// ("Wahr"/"Falsch" in German, else "True"/"False").
std::string TruthText(bool value);
// A text read as a truth value: a number (not 0 is true), or "True"/"False" or
// the locale's words, in any case, surrounding blanks allowed; nothing for any
// other text.
std::optional<bool> TruthValue(std::string_view text);

// The locale's decimal separator as one Windows-1252 character.
char DecimalSeparator();

// Makes a locale Qt's default and reads its marks.
void SetDefaultLocale(const QLocale& locale);
// Leaves the choice of the default locale to `choose` (which calls
// SetDefaultLocale or leaves Qt's default), made when the locale is first
// wanted: a start that formats nothing need not read Qt's locale tables. A
// SetDefaultLocale before then wins over it.
void DeferDefaultLocale(void (*choose)());
// Makes the choice left by DeferDefaultLocale now, if it is still to be made.
void MakeDeferredLocale();
// The default locale, with a deferred choice made first. Every reader of the
// default locale asks here rather than constructing QLocale() itself.
QLocale DefaultLocale();
// Reads the marks of the default locale again, when they are next wanted.
void RefreshLocaleMarks();
// Changes whenever the marks are read anew: whatever was worked out with the old
// marks (a text judged to be a number) is stale.
uint32_t LocaleMarksGeneration();

// Rounds to the nearest whole number, halves to the even neighbour. Empty when the
// result leaves the range (or the value is not finite).
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);
std::optional<int64_t> RoundToInt64(double value);

}  // namespace qz
