#pragma once
// Dates and times as scripts write them: in the locale's numeric or long date
// format (one or two digits for day and month, a four- or two-digit year), ISO
// "yyyy-m-d", a time of day "H:m[:s]" or "h:m[:s] AM/PM", or a date followed by a
// time. Two-digit years 00 to 29 are this century's, 30 to 99 the last one's.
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

// The system's short date format: the locale's order and separators of day,
// month and year, the year always with four digits (Qt's data gives some locales,
// German among them, two, and a two-digit year read back loses its century).
QString ShortDateFormat(const QLocale& locale);
// A day in that format, as Windows-1252 text.
std::string ShortDateText(const QDate& date);

// Day 0 of the serial day numbers.
inline QDate SerialDayZero() { return QDate(1899, 12, 30); }

// A time of day as a fraction of a day (0 up to below 1).
double DayFraction(const QTime& time);

// Days since 30 December 1899 with the time of day as the fraction; 0 for an
// invalid moment.
double SerialDateTime(const QDateTime& moment);

}  // namespace qz
