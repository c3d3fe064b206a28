#include "sysvars/dates_numbers/date_category.h"

#include <QLocale>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/expressions/date_arithmetic.h"
#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/formats/value_format.h"
#include "model/text/splitters.h"
#include "platform/clock.h"
#include "platform/fault.h"
#include "platform/local_time.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "system/time_interval.h"

namespace qz {
namespace {

constexpr int64_t kDateSecondsPerDay = 86400;
constexpr int64_t kDateUnixDayZero = 25569;  // 1 January 1970 as a serial day
constexpr std::string_view kDefaultInterval = "d";

[[noreturn]] void NoValue() { RaiseError(err::kIllegalCall); }

DateTimeValue Now() { return DateTimeOf(CurrentDateTime()); }

std::string Formatted(double serial, std::string_view pattern) {
  const std::optional<std::string> text = FormatNumberWith(serial, pattern);
  if (!text) NoValue();
  return *text;
}

// Short date, long time; the time alone on day 0, the date alone at midnight.
std::string PlainText(double serial) { return Formatted(serial, "c"); }
std::string PlainText(const DateTimeValue& value) { return PlainText(SerialOf(value)); }

DateTimeValue ReferenceDate(const std::string& argument) {
  if (!argument.empty()) {
    if (const auto date = ReadDateTime(argument)) return *date;
  }
  return Now();
}

int64_t UnixSeconds(const DateTimeValue& value) {
  return (value.days - kDateUnixDayZero) * kDateSecondsPerDay +
         value.time.msecsSinceStartOfDay() / 1000;
}

std::string FromUnixSeconds(int64_t seconds) {
  const int64_t dayOffset = seconds >= 0
                                ? seconds / kDateSecondsPerDay
                                : -((-seconds + kDateSecondsPerDay - 1) / kDateSecondsPerDay);
  DateTimeValue value;
  value.days = kDateUnixDayZero + dayOffset;
  value.time = QTime(0, 0).addSecs(static_cast<int>(seconds - dayOffset * kDateSecondsPerDay));
  return PlainText(value);
}

std::string SqlText(const DateTimeValue& value) {
  const QDate date = DateOfDay(value.days);
  return std::to_string(date.month()) + "/" + std::to_string(date.day()) + "/" +
         std::to_string(date.year());
}

int32_t WholeExpr(std::string_view text) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(text));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

DateInterval IntervalOf(std::string_view code) {
  if (TrimBlanks(code).empty()) code = kDefaultInterval;
  const std::optional<DateInterval> interval = ReadDateInterval(code);
  if (!interval) NoValue();
  return *interval;
}

// The argument in parts at ";" or "," with quotes and blanks kept; `count` 2 or 3.
struct Params {
  std::string first, second, third;
};
Params SplitArgument(std::string_view argument, int count) {
  Params params;
  std::string fourth;
  (count == 2 ? params.third : fourth) = "~~";
  SplitParams(argument, params.first, params.second, params.third, fourth, true);
  if (count == 2) params.third.clear();
  return params;
}

std::string Add(const std::string& argument) {
  Params params = SplitArgument(argument, 3);
  const std::optional<DateTimeValue> date = ReadDateTime(params.first);
  if (!date) return {};
  if (params.second.empty()) params.second = PlainText(Now());
  if (const auto amountDate = ReadDateTime(params.second)) {
    return PlainText(SerialOf(*date) + SerialOf(*amountDate));
  }
  const DateInterval interval = IntervalOf(params.third);
  const double amount = std::trunc(CalcExpr(params.second));
  const std::optional<int32_t> steps = RoundToInt32(amount);
  if (!steps) RaiseError(err::kOverflow);
  const std::optional<DateTimeValue> sum = DateAdd(interval, *steps, *date);
  if (!sum) NoValue();
  return PlainText(*sum);
}

std::string Subtract(const std::string& argument) {
  std::string first = argument;
  std::string second;
  const size_t semicolon = argument.find(';');
  if (semicolon != std::string::npos) {
    first = argument.substr(0, semicolon);
    second = argument.substr(semicolon + 1);
  }
  const std::optional<DateTimeValue> from = ReadDateTime(first);
  const std::optional<DateTimeValue> to =
      semicolon == std::string::npos ? std::optional(Now()) : ReadDateTime(second);
  if (!from || !to) return {};
  return PlainText(SerialOf(*from) - SerialOf(*to));
}

std::string Difference(const std::string& argument) {
  const Params params = SplitArgument(argument, 3);
  const std::optional<DateTimeValue> from = ReadDateTime(params.first);
  const std::optional<DateTimeValue> to =
      TrimBlanks(params.second).empty() ? std::optional(Now()) : ReadDateTime(params.second);
  if (!from || !to) RaiseError(err::kTypeMismatch);
  const DateInterval interval = IntervalOf(params.third);
  return std::to_string(DateDiff(interval, *from, *to, DefaultLocale().firstDayOfWeek()));
}

std::string SecondsAsTime(const std::string& argument) {
  return PlainText(static_cast<double>(WholeExpr(argument)) / kDateSecondsPerDay);
}

std::string IntervalText(const std::string& argument) {
  const Params params = SplitArgument(argument, 2);
  const std::optional<int32_t> milliseconds = RoundToInt32(CalcExpr(params.first) * 1000);
  // A negative interval has no text: the system would read it as some 49 days.
  if (!milliseconds || *milliseconds < 0) RaiseError(err::kOverflow);
  return FormatTimeInterval(static_cast<uint32_t>(*milliseconds), WholeExpr(params.second));
}

// The reference date (the argument's, or now) and the argument as written.
using DateKeyAnswer = std::string (*)(const DateTimeValue& date, const std::string& argument);

const KeyTable<DateKeyAnswer>& DateKeys() {
  using D = const DateTimeValue&;
  using A = const std::string&;
  static const KeyTable<DateKeyAnswer> kKeys = {
      {"LANG", [](D date, A) { return Formatted(SerialOf(date), "dddddd"); }},
      {"KURZ", [](D date, A) { return Formatted(static_cast<double>(date.days), "ddddd"); }},
      {"WERT", [](D date, A) { return FormatNumber(SerialOf(date)); }},
      {"AUSWERT", [](D, A argument) { return PlainText(CalcExpr(argument)); }},
      {"SQL", [](D date, A) { return SqlText(date); }},
      {"UNIX", [](D date, A) { return std::to_string(UnixSeconds(date)); }},
      {"VONUNIX",
       [](D, A argument) {
         return PlainText(kDateUnixDayZero + CalcExpr(argument) / kDateSecondsPerDay);
       }},
      {"UTC", [](D date, A) { return FromUnixSeconds(LocalToUtc(UnixSeconds(date))); }},
      {"VONUTC", [](D date, A) { return FromUnixSeconds(UtcToLocal(UnixSeconds(date))); }},
      {"ADDIEREN", [](D, A argument) { return Add(argument); }},
      {"SUBTRAHIEREN", [](D, A argument) { return Subtract(argument); }},
      {"DIFFERENZ", [](D, A argument) { return Difference(argument); }},
      {"ZEITINSEKUNDEN", [](D, A argument) { return std::to_string(TimeToSeconds(argument)); }},
      {"SEKUNDENINZEIT", [](D, A argument) { return SecondsAsTime(argument); }},
      {"ZEITANGABE", [](D, A argument) { return IntervalText(argument); }},
  };
  return kKeys;
}

}  // namespace

std::string SubstDateProps(CategoryQuery& query) {
  const std::string& argument = query.args;
  const DateTimeValue date = ReferenceDate(argument);
  if (const DateKeyAnswer* answer = FindKey(DateKeys(), query.property)) {
    return (*answer)(date, argument);
  }
  return PlainText(date);
}

}  // namespace qz
