#include "core/expressions/date_arithmetic.h"

#include <algorithm>
#include <array>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
// Beyond this many seconds or months any result leaves the range of dates; the
// limit keeps the sums inside 64 bits.
constexpr int64_t kLargestStep = int64_t{1} << 40;

struct IntervalCode {
  std::string_view code;
  DateInterval interval;
};

constexpr std::array kIntervalCodes = {
    IntervalCode{"yyyy", DateInterval::kYear}, IntervalCode{"q", DateInterval::kQuarter},
    IntervalCode{"m", DateInterval::kMonth},   IntervalCode{"y", DateInterval::kDayOfYear},
    IntervalCode{"d", DateInterval::kDay},     IntervalCode{"w", DateInterval::kWeekday},
    IntervalCode{"ww", DateInterval::kWeek},   IntervalCode{"h", DateInterval::kHour},
    IntervalCode{"n", DateInterval::kMinute},  IntervalCode{"s", DateInterval::kSecond},
};

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t quotient = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? quotient - 1 : quotient;
}

int64_t SecondOfDay(const DateTimeValue& value) { return value.time.msecsSinceStartOfDay() / 1000; }

std::optional<DateTimeValue> InRange(int64_t days, int64_t secondOfDay) {
  const QDate date = DateOfDay(days);
  if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear) return std::nullopt;
  DateTimeValue value;
  value.days = days;
  value.time = QTime(0, 0).addSecs(static_cast<int>(secondOfDay));
  return value;
}

std::optional<DateTimeValue> AddMonths(int64_t months, const DateTimeValue& date) {
  if (months > kLargestStep || months < -kLargestStep) return std::nullopt;
  const QDate day = DateOfDay(date.days);
  const int64_t total = int64_t{day.year()} * 12 + (day.month() - 1) + months;
  const int64_t year = FloorDiv(total, 12);
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  const int month = static_cast<int>(total - year * 12) + 1;
  const QDate first(static_cast<int>(year), month, 1);
  const QDate target = first.addDays(std::min(day.day(), first.daysInMonth()) - 1);
  return InRange(SerialDayZero().daysTo(target), SecondOfDay(date));
}

std::optional<DateTimeValue> AddSeconds(int64_t seconds, const DateTimeValue& date) {
  if (seconds > kLargestStep * 60 || seconds < -kLargestStep * 60) return std::nullopt;
  const int64_t total = date.days * kSecondsPerDay + SecondOfDay(date) + seconds;
  const int64_t days = FloorDiv(total, kSecondsPerDay);
  return InRange(days, total - days * kSecondsPerDay);
}

// The serial day on which the week of a day begins.
int64_t WeekStart(int64_t days, Qt::DayOfWeek firstDay) {
  const int dayOfWeek = DateOfDay(days).dayOfWeek();
  return days - (dayOfWeek - firstDay + 7) % 7;
}

}  // namespace

std::optional<DateInterval> ReadDateInterval(std::string_view code) {
  const std::string lower = LowerAnsi(TrimBlanks(code));
  for (const IntervalCode& entry : kIntervalCodes) {
    if (entry.code == lower) return entry.interval;
  }
  return std::nullopt;
}

std::optional<DateTimeValue> DateAdd(DateInterval interval, int64_t amount,
                                     const DateTimeValue& date) {
  if (amount > kLargestStep || amount < -kLargestStep) return std::nullopt;
  switch (interval) {
    case DateInterval::kYear:
      return AddMonths(amount * 12, date);
    case DateInterval::kQuarter:
      return AddMonths(amount * 3, date);
    case DateInterval::kMonth:
      return AddMonths(amount, date);
    case DateInterval::kDayOfYear:
    case DateInterval::kDay:
    case DateInterval::kWeekday:
      return AddSeconds(amount * kSecondsPerDay, date);
    case DateInterval::kWeek:
      return AddSeconds(amount * 7 * kSecondsPerDay, date);
    case DateInterval::kHour:
      return AddSeconds(amount * 3600, date);
    case DateInterval::kMinute:
      return AddSeconds(amount * 60, date);
    case DateInterval::kSecond:
      return AddSeconds(amount, date);
  }
  return std::nullopt;
}

int64_t DateDiff(DateInterval interval, const DateTimeValue& first, const DateTimeValue& second,
                 Qt::DayOfWeek firstDay) {
  const QDate from = DateOfDay(first.days);
  const QDate to = DateOfDay(second.days);
  const int64_t days = second.days - first.days;
  switch (interval) {
    case DateInterval::kYear:
      return to.year() - from.year();
    case DateInterval::kQuarter:
      return (int64_t{to.year()} * 4 + (to.month() - 1) / 3) -
             (int64_t{from.year()} * 4 + (from.month() - 1) / 3);
    case DateInterval::kMonth:
      return (int64_t{to.year()} * 12 + to.month()) - (int64_t{from.year()} * 12 + from.month());
    case DateInterval::kDayOfYear:
    case DateInterval::kDay:
      return days;
    case DateInterval::kWeekday:
      return days / 7;
    case DateInterval::kWeek:
      return (WeekStart(second.days, firstDay) - WeekStart(first.days, firstDay)) / 7;
    case DateInterval::kHour:
      return days * 24 + second.time.hour() - first.time.hour();
    case DateInterval::kMinute:
      return days * 1440 + (second.time.hour() * 60 + second.time.minute()) -
             (first.time.hour() * 60 + first.time.minute());
    case DateInterval::kSecond:
      return days * kSecondsPerDay + SecondOfDay(second) - SecondOfDay(first);
  }
  return 0;
}

}  // namespace qz
