#pragma once
// The parts of the "§" format engine (value_format.h) that its number, date and
// text formatters share: a pattern as atoms (a pattern character, or literal text
// from double quotes and "\" escapes) cut into its ";"-separated sections, the
// locale's marks, and the number and date formatters of one section.
#include <QLocale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz::pattern {

struct Atom {
  bool literal = false;  // text from quotes or a "\" escape, shown as it is
  char c = 0;            // the pattern character when not literal
  std::string text;      // the literal text
  bool Is(char ch) const { return !literal && c == ch; }
  bool IsNoCase(char lower) const;
};
using Section = std::vector<Atom>;

// The sections of a pattern, at least one.
std::vector<Section> ParseSections(std::string_view pattern);
// True when the section holds a pattern character among `characters`.
bool Holds(const Section& section, std::string_view characters);
// "<" makes the text lower case, ">" upper case; the first one in the section wins.
std::string ApplyCase(std::string text, const Section& section);

// The locale's marks in Windows-1252.
struct Marks {
  std::string decimal;
  std::string group;
  std::string dateSeparator;
  std::string timeSeparator;
};
Marks LocaleMarks(const QLocale& locale);

// A non-negative number written with a number section ("0", "#", ".", ",", "%",
// "E+", "E-", literals); a minus sign goes in front when `negative` and the
// written number is not zero. Empty when the number is too large to be shown.
std::optional<std::string> FormatDecimal(double value, bool negative, const Section& section);

// True when the section shows a date or a time (d, m, y, h, n, s, w, q, c, ttttt,
// AM/PM) before any digit placeholder.
bool IsDateSection(const Section& section);
// A serial date (days since 30 December 1899, the fraction the time of day)
// written with a date section; empty outside the years 100 to 9999.
std::optional<std::string> FormatDate(double serial, const Section& section);

}  // namespace qz::pattern
