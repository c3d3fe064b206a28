#pragma once
// The "§" output formats of the substitution ("[Preis§0.00]", "[Name§§>]"): one
// format engine with the patterns of the classic format function, following the
// default locale (DefaultLocale()) for the decimal and group separators, the date and time
// separators, day and month names, the first day of the week and the named
// formats' texts. Patterns use "." as decimal point and "," for grouping whatever
// the locale; ";" separates the sections for positive, negative and zero numbers
// (and, for texts, non-empty and empty ones). Double quotes and "\" make text
// literal.
//
// Numbers: "0" "#" "." "," "%" "E+" "E-" and literal text (see decimal_pattern.cpp).
// Dates and times, for a serial date: "dd.mm.yyyy", "hh:nn:ss", "dddd", "mmmm",
// "AM/PM", ... (see date_pattern.cpp); the short date has four year digits in the
// locale's order (core/expressions/date_text.h). Texts: "@" (a character or a
// blank), "&" (a character or nothing), "!" (fill from the left), "<" (lower
// case), ">" (upper case; the first of the two wins); a text longer than its
// placeholders fills them from the left and the rest follows the pattern. Named
// formats, without regard to case: General Number, Currency, Fixed, Standard,
// Percent, Scientific, Yes/No, True/False, On/Off, General Date, Long Date, Medium
// Date, Short Date, Long Time, Medium Time, Short Time.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// A number written with a pattern; an empty pattern writes it as the run time
// shows numbers. Empty when the pattern shows a date and the number is no date
// from the year 100 to 9999, or the number is too large for the pattern.
std::optional<std::string> FormatNumberWith(double value, std::string_view pattern);

// A text written with a text pattern. With a number or date pattern, a number
// text is written as that number, and with a date pattern a text that reads as
// a date or a time in the locale's form ("17.12.2026 11:30") as that moment
// first; any other text stays as it is, a date that cannot be ("31.02.2025")
// among them.
std::string FormatTextWith(std::string_view text, std::string_view pattern);

}  // namespace qz
