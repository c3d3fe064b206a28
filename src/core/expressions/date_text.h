#pragma once
// Dates and times as scripts write them, and the serial dates of the run time:
// the days since 30 December 1899 with the time of day as the fraction. This is
// the one date engine of the program; the expression evaluator, the "§" formats,
// the waits and the DATUM category all read and count dates through it, and date
// arithmetic (date_arithmetic.h) builds on it.
//
// Reading is permissive, as scripts expect from the classic run time: day, month
// and year as numbers in the locale's order (any of ". / -" or blanks between
// them; texts in another order are tried as day-month-year, month-day-year and
// year-month-day when the locale's order gives no date), a year first when it has
// three or four digits (ISO "2023-12-24"), the locale's month names (long or short,
// with or without the dot) with day and year around them, day names, which are
// skipped ("Sonntag, 24. Dezember 2023"), day and month alone (the current year)
// or month and year alone (the first of the month), and a time of day "H:m[:s]"
// with the locale's or the English AM/PM marks, before or after the date. Two-digit
// years 00 to 29 are this century's, 30 to 99 the last one's; dates run from the
// year 100 to 9999. A single number is no date.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

struct DateTimeValue {
  int64_t days = 0;  // serial day number: 30 December 1899 is day 0
  QTime time{0, 0};  // the time of day; midnight for a date alone
};

// The date, time or both that a Windows-1252 text names; nothing when it names
// neither (a time alone is day 0).
std::optional<DateTimeValue> ReadDateTime(std::string_view text);

// Whether a text has the form of a date in numbers (day, month and year with
// date separators, day and month of one or two digits, a time may follow) but
// names no day: "31.02.2025", "00.13.2025", "01.01.0000". Such a text is a date
// that cannot be, not a number; "1.234.567" (digit groups) is no date form.
bool IsInvalidDateText(std::string_view text);

// The seconds since midnight of the time in a text; 0 for a date without a time
// and for a text that is no date or time.
int32_t TimeToSeconds(std::string_view text);

// The system's short date format: the locale's order and separators of day,
// month and year, the year always with four digits (Qt's data gives some locales,
// German among them, two, and a two-digit year read back loses its century).
QString ShortDateFormat(const QLocale& locale);
// A day in that format, as Windows-1252 text.
std::string ShortDateText(const QDate& date);

// Day 0 of the serial day numbers.
inline QDate SerialDayZero() { return QDate(1899, 12, 30); }

// The serial days of 1 January 100 and of the day after 31 December 9999: the
// range of dates.
inline constexpr double kFirstSerial = -657434;
inline constexpr double kEndSerial = 2958466;

// A time of day as a fraction of a day (0 up to below 1).
double DayFraction(const QTime& time);

// Days since 30 December 1899 with the time of day as the fraction; 0 for an
// invalid moment.
double SerialDateTime(const QDateTime& moment);

// The serial of a date and time. Before day 0 the time of day counts away from
// zero, as in the classic serial: -1.25 is 29 December 1899, 06:00.
double SerialOf(const DateTimeValue& value);
// The date and time of a serial, to the nearest second; nothing outside the
// range of dates.
std::optional<DateTimeValue> DateTimeOfSerial(double serial);

// The date and time of a moment, to the second.
DateTimeValue DateTimeOf(const QDateTime& moment);
// The calendar day of a serial day number.
inline QDate DateOfDay(int64_t days) { return SerialDayZero().addDays(days); }

}  // namespace qz
