// The date engine: the permissive reading of date and time texts in the
// locale's forms, serial dates on both sides of day 0, and date arithmetic with
// month ends, interval codes and the locale's first day of the week.
#include "core/expressions/date_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <optional>
#include <string>

#include "core/expressions/date_arithmetic.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// The fixed "now" of these tests: Thursday 15 July 2021, 14:30:05.
const QDateTime kNow(QDate(2021, 7, 15), QTime(14, 30, 5));

class DateEngine : public ::testing::Test {
 protected:
  DateEngine() {
    SetClock([] { return kNow; });
  }
  ~DateEngine() override { SetDefaultLocale(previous_); }

  static void Pin(QLocale::Language language, QLocale::Territory territory) {
    SetDefaultLocale(QLocale(language, territory));
  }

  // "yyyy-MM-dd hh:mm:ss" of what a text reads as, or "none".
  static std::string Read(const std::string& text) {
    const std::optional<DateTimeValue> value = ReadDateTime(text);
    if (!value) return "none";
    return (DateOfDay(value->days).toString("yyyy-MM-dd") + " " + value->time.toString("hh:mm:ss"))
        .toStdString();
  }

  static DateTimeValue At(const std::string& text) {
    const std::optional<DateTimeValue> value = ReadDateTime(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(DateTimeValue{});
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  QLocale previous_;
};

struct ReadCase {
  const char* text;
  const char* read;
};

TEST_F(DateEngine, ReadsTheGermanForms) {
  Pin(QLocale::German, QLocale::Germany);
  const ReadCase cases[] = {
      {"24.12.2020", "2020-12-24 00:00:00"},
      {"24.12.20", "2020-12-24 00:00:00"},
      {"1.2.30", "1930-02-01 00:00:00"},
      {"1.2.29", "2029-02-01 00:00:00"},
      {" 24.12.2020 18:05 ", "2020-12-24 18:05:00"},
      {"18:05:09 24.12.2020", "2020-12-24 18:05:09"},
      {"24/12/2020", "2020-12-24 00:00:00"},
      {"24-12-2020", "2020-12-24 00:00:00"},
      {"24 12 2020", "2020-12-24 00:00:00"},
      {"2020-12-24", "2020-12-24 00:00:00"},
      {"24.12.", "2021-12-24 00:00:00"},   // the current year
      {"12.2020", "2020-12-01 00:00:00"},  // month and year
      {"24. Dezember 2020", "2020-12-24 00:00:00"},
      {"24. dez. 2020", "2020-12-24 00:00:00"},
      {"Donnerstag, 24. Dezember 2020", "2020-12-24 00:00:00"},
      {"M\xE4rz 2021", "2021-03-01 00:00:00"},
      {"5. M\xE4rz", "2021-03-05 00:00:00"},
      {"12/24/2020", "2020-12-24 00:00:00"},  // no 24th month: month first
      {"29.02.2020", "2020-02-29 00:00:00"},
      {"01.01.1800", "1800-01-01 00:00:00"},
      {"31.12.9999 23:59:59", "9999-12-31 23:59:59"},
      {"01:02:03", "1899-12-30 01:02:03"},
      {"1:02 PM", "1899-12-30 13:02:00"},
      {"12:00 AM", "1899-12-30 00:00:00"},
      {"6:00PM", "1899-12-30 18:00:00"},
      // Not dates or times.
      {"", "none"},
      {"kein Datum", "none"},
      {"2020", "none"},
      {"1,5", "none"},
      {"29.02.2021", "none"},
      {"32.01.2020", "none"},
      {"01.01.10000", "none"},
      {"01.01.0099", "none"},
      {"24.12.2020 25:00", "none"},
      {"12:60", "none"},
      {"13:00 PM", "none"},
      {"1.2.3.4", "none"},
      {"24.12.2020 x", "none"},
      {"10:00 11:00", "none"},
      {"Dezember", "none"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

TEST_F(DateEngine, ReadsInTheOrderOfTheLocale) {
  Pin(QLocale::English, QLocale::UnitedStates);
  const ReadCase cases[] = {
      {"12/24/2023", "2023-12-24 00:00:00"},
      {"1/2/2023", "2023-01-02 00:00:00"},
      {"24.12.2023", "2023-12-24 00:00:00"},  // no 24th month: day first
      {"12/24", "2021-12-24 00:00:00"},
      {"December 24, 2023", "2023-12-24 00:00:00"},
      {"Sunday, December 24, 2023 6:00 PM", "2023-12-24 18:00:00"},
      {"Dec 24 2023", "2023-12-24 00:00:00"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.text;
}

// Day, month and year in numbers that name no day are a date that cannot be;
// digit groups, decimal numbers and valid dates are not.
TEST_F(DateEngine, TellsDatesThatCannotBeFromNumbersAndDates) {
  Pin(QLocale::German, QLocale::Germany);
  const struct {
    const char* text;
    bool invalid;
  } cases[] = {
      {"31.02.2025", true}, {"15.13.2025", true},
      {"00.01.2025", true}, {"29.02.2025", true},
      {"01.01.0000", true}, {"99.99.9999", true},
      {"2025-02-30", true}, {"31.02.2025 10:30", true},
      {"31/04/2025", true}, {"28.02.2025", false},
      {"1.1.", false},      {"1.2.3.4", false},
      {"1.234.567", false}, {"12,5", false},
      {"3", false},         {"31. Februar 2025", false},
      {"", false},          {"abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInvalidDateText(c.text), c.invalid) << c.text;
}

TEST_F(DateEngine, SerialsCountTheTimeForwardFromMidnightAlsoBeforeDayZero) {
  struct Case {
    double serial;
    const char* read;
  };
  Pin(QLocale::German, QLocale::Germany);
  const Case cases[] = {
      {0, "30.12.1899 00:00:00"},        {2.5, "01.01.1900 12:00:00"},
      {-1.25, "29.12.1899 06:00:00"},    {-0.25, "30.12.1899 06:00:00"},
      {45000.75, "15.03.2023 18:00:00"}, {1.999999999, "01.01.1900 00:00:00"},
      {-657434, "01.01.0100 00:00:00"},  {2958465.9999, "31.12.9999 23:59:51"},
  };
  for (const Case& c : cases) {
    const std::optional<DateTimeValue> value = DateTimeOfSerial(c.serial);
    ASSERT_TRUE(value) << c.serial;
    const std::string text =
        (DateOfDay(value->days).toString("dd.MM.yyyy") + " " + value->time.toString("hh:mm:ss"))
            .toStdString();
    EXPECT_EQ(text, c.read) << c.serial;
  }
  EXPECT_EQ(DateTimeOfSerial(-657435), std::nullopt);
  EXPECT_EQ(DateTimeOfSerial(2958466), std::nullopt);
  EXPECT_DOUBLE_EQ(SerialOf(At("29.12.1899 06:00")), -1.25);
  EXPECT_DOUBLE_EQ(SerialOf(At("01.01.1900 12:00")), 2.5);
  EXPECT_EQ(TimeToSeconds("01:02:03"), 3723);
  EXPECT_EQ(TimeToSeconds("24.12.2020 1:02:03 PM"), 46923);
  EXPECT_EQ(TimeToSeconds("24.12.2020"), 0);
  EXPECT_EQ(TimeToSeconds("keine Zeit"), 0);
}

TEST_F(DateEngine, AddsIntervalsAndClampsAtTheMonthEnd) {
  Pin(QLocale::German, QLocale::Germany);
  struct Case {
    const char* code;
    int64_t amount;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"m", 1, "31.01.2021", "2021-02-28 00:00:00"},
      {"M", 1, "31.01.2020", "2020-02-29 00:00:00"},
      {"m", -1, "31.03.2021 10:00", "2021-02-28 10:00:00"},
      {"yyyy", 1, "29.02.2020", "2021-02-28 00:00:00"},
      {"q", 2, "31.08.2021", "2022-02-28 00:00:00"},
      {"d", 3, "30.12.2021", "2022-01-02 00:00:00"},
      {"y", 1, "31.12.2021", "2022-01-01 00:00:00"},
      {"w", -1, "01.01.2021", "2020-12-31 00:00:00"},
      {"ww", 1, "28.12.2021", "2022-01-04 00:00:00"},
      {"h", 25, "15.01.2021 10:00", "2021-01-16 11:00:00"},
      {"n", -1, "01.01.2021", "2020-12-31 23:59:00"},
      {"s", 86401, "01.01.2021", "2021-01-02 00:00:01"},
      {"d", 1, "29.12.1899 06:00", "1899-12-30 06:00:00"},
  };
  for (const Case& c : cases) {
    const std::optional<DateInterval> interval = ReadDateInterval(c.code);
    ASSERT_TRUE(interval) << c.code;
    const std::optional<DateTimeValue> sum = DateAdd(*interval, c.amount, At(c.from));
    ASSERT_TRUE(sum) << c.from << " + " << c.amount << c.code;
    EXPECT_EQ((DateOfDay(sum->days).toString("yyyy-MM-dd") + " " + sum->time.toString("hh:mm:ss"))
                  .toStdString(),
              c.to)
        << c.from << " + " << c.amount << c.code;
  }
  EXPECT_EQ(DateAdd(DateInterval::kDay, 1, At("31.12.9999")), std::nullopt);
  EXPECT_EQ(DateAdd(DateInterval::kYear, -1900, At("01.01.1999")), std::nullopt);
  EXPECT_EQ(DateAdd(DateInterval::kSecond, INT64_MAX, At("01.01.1999")), std::nullopt);
  for (const char* code : {"", "x", "dd", "mm", "yy", "W W"}) {
    EXPECT_EQ(ReadDateInterval(code), std::nullopt) << code;
  }
}

TEST_F(DateEngine, CountsTheBoundariesBetweenTwoDates) {
  Pin(QLocale::German, QLocale::Germany);
  struct Case {
    const char* code;
    const char* from;
    const char* to;
    int64_t count;
  };
  const Case cases[] = {
      {"d", "01.01.2020", "01.02.2020", 31},
      {"n", "01.01.2020", "01.02.2020", 44640},
      {"d", "02.01.2021", "01.01.2021", -1},
      {"d", "01.01.2021 23:59", "02.01.2021 00:01", 1},
      {"h", "01.01.2021 23:59", "02.01.2021 00:01", 1},
      {"n", "01.01.2021 23:59:59", "02.01.2021 00:00:00", 1},
      {"s", "01.01.2021 23:59", "02.01.2021 00:01", 120},
      {"yyyy", "31.12.2020", "01.01.2021", 1},
      {"q", "31.03.2021", "01.04.2021", 1},
      {"m", "31.01.2021", "01.02.2021", 1},
      {"m", "01.02.2021", "31.01.2021", -1},
      {"w", "01.01.2021", "14.01.2021", 1},
      {"w", "14.01.2021", "01.01.2021", -1},
      {"ww", "03.01.2021", "04.01.2021", 1},  // Sunday to Monday: a German week begins
      {"ww", "04.01.2021", "10.01.2021", 0},
      {"h", "27.03.2021", "29.03.2021", 48},  // wall-clock hours, whatever the clock change
      {"d", "29.12.1899 06:00", "30.12.1899", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateDiff(*ReadDateInterval(c.code), At(c.from), At(c.to), Qt::Monday), c.count)
        << c.from << " .. " << c.to << " in " << c.code;
  }
  // An English week begins on Sunday.
  EXPECT_EQ(DateDiff(DateInterval::kWeek, At("03.01.2021"), At("04.01.2021"), Qt::Sunday), 0);
  EXPECT_EQ(DateDiff(DateInterval::kWeek, At("02.01.2021"), At("03.01.2021"), Qt::Sunday), 1);
}

}  // namespace
}  // namespace qz
