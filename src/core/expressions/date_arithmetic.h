#pragma once
// Date arithmetic on the run time's dates (date_text.h): adding intervals and
// counting the interval boundaries between two dates. The interval codes,
// without regard to case:
//   yyyy years   q quarters   m months   y d w days   ww weeks
//   h hours      n minutes    s seconds
// ("y" and "w" count days when adding: the day of the year and the weekday.)
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/expressions/date_text.h"

namespace qz {

enum class DateInterval {
  kYear,
  kQuarter,
  kMonth,
  kDayOfYear,
  kDay,
  kWeekday,
  kWeek,
  kHour,
  kMinute,
  kSecond
};

// The interval of a code; nothing for a code that is none.
std::optional<DateInterval> ReadDateInterval(std::string_view code);

// The date `amount` intervals after `date` (before it for a negative amount).
// Years, quarters and months keep the day of the month, or take the month's last
// day when it is shorter (31 January + 1 month is 28 or 29 February); the time
// of day stays. Nothing when the result leaves the years 100 to 9999.
std::optional<DateTimeValue> DateAdd(DateInterval interval, int64_t amount,
                                     const DateTimeValue& date);

// How many interval boundaries lie between `first` and `second`: positive when
// `second` is later. Years, quarters, months, days, hours and minutes count the
// calendar boundaries (31 December to 1 January is one year); "w" counts whole
// weeks of days, "ww" the weeks that begin on `firstDay` and start after `first`
// up to `second`; seconds count the seconds.
int64_t DateDiff(DateInterval interval, const DateTimeValue& first, const DateTimeValue& second,
                 Qt::DayOfWeek firstDay);

}  // namespace qz
