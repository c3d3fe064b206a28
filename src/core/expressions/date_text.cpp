#include "core/expressions/date_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/clock.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kDaySeconds = 86400;
constexpr int kMaxNumberDigits = 4;
constexpr int kFirstDateYear = 100;
constexpr int kLastDateYear = 9999;

// What reading needs of the locale: gathered once for each locale, since asking
// Qt costs far more than reading a date.
struct DateLocale {
  uint32_t generation = 0;
  bool gathered = false;
  std::array<char, 3> order{'d', 'm', 'y'};  // of the short date format
  std::array<std::string, 12> months;        // upper case, without dots
  std::array<std::string, 12> shortMonths;
  std::array<std::string, 7> days;
  std::array<std::string, 7> shortDays;
  std::string am;
  std::string pm;
};

std::string NameKey(const QString& name) {
  std::string key = UpperAnsi(QStringToAnsi(name));
  while (!key.empty() && key.back() == '.') key.pop_back();
  return key;
}

std::array<char, 3> FieldOrder(const QString& format) {
  std::array<char, 3> order{};
  size_t count = 0;
  for (const QChar c : format) {
    const char field = c == 'd' ? 'd' : (c == 'M' ? 'm' : (c == 'y' ? 'y' : '\0'));
    if (field == '\0' ||
        std::find(order.begin(), order.begin() + count, field) != order.begin() + count) {
      continue;
    }
    if (count < order.size()) order[count++] = field;
  }
  return count == order.size() ? order : std::array<char, 3>{'d', 'm', 'y'};
}

DateLocale GatherDateLocale() {
  const QLocale locale = DefaultLocale();
  DateLocale gathered;
  gathered.order = FieldOrder(locale.dateFormat(QLocale::ShortFormat));
  for (int month = 1; month <= 12; ++month) {
    gathered.months[month - 1] = NameKey(locale.monthName(month, QLocale::LongFormat));
    gathered.shortMonths[month - 1] = NameKey(locale.monthName(month, QLocale::ShortFormat));
  }
  for (int day = 1; day <= 7; ++day) {
    gathered.days[day - 1] = NameKey(locale.dayName(day, QLocale::LongFormat));
    gathered.shortDays[day - 1] = NameKey(locale.dayName(day, QLocale::ShortFormat));
  }
  gathered.am = NameKey(locale.amText());
  gathered.pm = NameKey(locale.pmText());
  gathered.gathered = true;
  return gathered;
}

const DateLocale& CurrentDateLocale() {
  static DateLocale kept;
  const uint32_t generation = LocaleMarksGeneration();
  if (!kept.gathered || kept.generation != generation) {
    kept = GatherDateLocale();
    kept.generation = generation;
  }
  return kept;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of Windows-1252: ASCII letters and the accented ones.
bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

bool IsDateSeparator(char c) { return c == '.' || c == '/' || c == '-'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Number {
  int value = 0;
  int digits = 0;
};

// The parts of a text, before they are judged.
struct Parts {
  std::array<Number, 3> numbers;
  int count = 0;
  int month = 0;  // from a month name
  bool hasName = false;
  bool hasComma = false;
  bool hasTime = false;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int amPm = 0;  // 1 AM, 2 PM
};

class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : text_(text) {}

  std::optional<Parts> Scan() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (IsBlank(c) || IsDateSeparator(c) || c == ',') {
        parts_.hasComma = parts_.hasComma || c == ',';
        ++at_;
      } else if (IsDigit(c)) {
        if (!NumberOrTime()) return std::nullopt;
      } else if (IsLetter(c)) {
        if (!Word()) return std::nullopt;
      } else {
        return std::nullopt;
      }
    }
    return parts_;
  }

 private:
  // Up to maxDigits digits; nothing when there are none or more.
  std::optional<Number> Digits(int maxDigits) {
    Number number;
    while (at_ < text_.size() && IsDigit(text_[at_])) {
      if (++number.digits > maxDigits) return std::nullopt;
      number.value = number.value * 10 + (text_[at_] - '0');
      ++at_;
    }
    if (number.digits == 0) return std::nullopt;
    return number;
  }

  bool NumberOrTime() {
    const auto number = Digits(kMaxNumberDigits);
    if (!number) return false;
    if (at_ < text_.size() && text_[at_] == ':') return Time(*number);
    if (parts_.count == static_cast<int>(parts_.numbers.size())) return false;
    parts_.numbers[static_cast<size_t>(parts_.count++)] = *number;
    return true;
  }

  // "H:m" or "H:m:s", the hour already read.
  bool Time(Number hour) {
    if (parts_.hasTime || hour.digits > 2) return false;
    ++at_;
    const auto minute = Digits(2);
    if (!minute) return false;
    Number second;
    if (at_ < text_.size() && text_[at_] == ':') {
      ++at_;
      const auto seconds = Digits(2);
      if (!seconds) return false;
      second = *seconds;
    }
    parts_.hasTime = true;
    parts_.hour = hour.value;
    parts_.minute = minute->value;
    parts_.second = second.value;
    return true;
  }

  bool Word() {
    const size_t start = at_;
    while (at_ < text_.size() && IsLetter(text_[at_])) ++at_;
    const std::string word = UpperAnsi(text_.substr(start, at_ - start));
    const DateLocale& locale = CurrentDateLocale();
    if (parts_.hasTime && parts_.amPm == 0) {
      if (word == locale.am || word == "AM" || word == "A") return SetAmPm(1);
      if (word == locale.pm || word == "PM" || word == "P") return SetAmPm(2);
    }
    for (int month = 1; month <= 12; ++month) {
      const size_t i = static_cast<size_t>(month - 1);
      if (word != locale.months[i] && word != locale.shortMonths[i]) continue;
      if (parts_.month != 0) return false;
      parts_.month = month;
      parts_.hasName = true;
      return true;
    }
    for (size_t day = 0; day < locale.days.size(); ++day) {
      if (word == locale.days[day] || word == locale.shortDays[day]) {
        parts_.hasName = true;
        return true;
      }
    }
    return false;
  }

  bool SetAmPm(int mark) {
    parts_.amPm = mark;
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  Parts parts_;
};

int FullYear(const Number& year) {
  if (year.digits > 2) return year.value;
  return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

int CurrentYear() { return CurrentDateTime().date().year(); }

std::optional<int64_t> DayNumber(int year, int month, int day) {
  if (year < kFirstDateYear || year > kLastDateYear || !QDate::isValid(year, month, day)) {
    return std::nullopt;
  }
  static const int64_t dayZero = SerialDayZero().toJulianDay();
  return QDate(year, month, day).toJulianDay() - dayZero;
}

// Three numbers in an order of day, month and year.
std::optional<int64_t> InOrder(const Parts& parts, const std::array<char, 3>& order) {
  int day = 0;
  int month = 0;
  int year = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const Number& number = parts.numbers[i];
    if (order[i] == 'd') day = number.digits <= 2 ? number.value : 0;
    if (order[i] == 'm') month = number.digits <= 2 ? number.value : 0;
    if (order[i] == 'y') year = FullYear(number);
  }
  return DayNumber(year, month, day);
}

std::optional<int64_t> ThreeNumbers(const Parts& parts) {
  static constexpr std::array<char, 3> kYearFirst{'y', 'm', 'd'};
  if (parts.numbers[0].digits > 2) return InOrder(parts, kYearFirst);
  static constexpr std::array<std::array<char, 3>, 3> kOtherOrders{
      {{'d', 'm', 'y'}, {'m', 'd', 'y'}, {'y', 'm', 'd'}}};
  if (const auto day = InOrder(parts, CurrentDateLocale().order)) return day;
  for (const auto& order : kOtherOrders) {
    if (const auto day = InOrder(parts, order)) return day;
  }
  return std::nullopt;
}

// Day and month of the current year, in the locale's order; else month and year.
std::optional<int64_t> TwoNumbers(const Parts& parts) {
  const Number& first = parts.numbers[0];
  const Number& second = parts.numbers[1];
  if (first.digits > 2) return DayNumber(FullYear(first), second.value, 1);
  const std::array<char, 3>& order = CurrentDateLocale().order;
  const bool monthFirst =
      std::find(order.begin(), order.end(), 'm') < std::find(order.begin(), order.end(), 'd');
  if (second.digits <= 2) {
    const int day = monthFirst ? second.value : first.value;
    const int month = monthFirst ? first.value : second.value;
    if (const auto found = DayNumber(CurrentYear(), month, day)) return found;
  }
  return DayNumber(FullYear(second), first.value, 1);
}

bool IsYear(const Number& number) { return number.digits > 2 || number.value > 31; }

// A month name with a day, a year or both.
std::optional<int64_t> NamedMonth(const Parts& parts) {
  const Number& first = parts.numbers[0];
  if (parts.count == 1) {
    if (IsYear(first)) return DayNumber(FullYear(first), parts.month, 1);
    return DayNumber(CurrentYear(), parts.month, first.value);
  }
  if (parts.count != 2) return std::nullopt;
  const Number& second = parts.numbers[1];
  if (IsYear(first)) return DayNumber(FullYear(first), parts.month, second.value);
  return DayNumber(FullYear(second), parts.month, first.value);
}

std::optional<int64_t> DateOfParts(const Parts& parts) {
  if (parts.month != 0) return NamedMonth(parts);
  // A comma stands only beside names ("Sonntag, 24.12.2023"): "1,5" is a number.
  if (parts.hasComma && !parts.hasName) return std::nullopt;
  if (parts.count == 3) return ThreeNumbers(parts);
  if (parts.count == 2) return TwoNumbers(parts);
  return std::nullopt;
}

std::optional<QTime> TimeOfParts(const Parts& parts) {
  int hour = parts.hour;
  if (parts.amPm != 0) {
    if (hour > 12) return std::nullopt;
    hour = hour % 12 + (parts.amPm == 2 ? 12 : 0);
  }
  if (hour > 23 || parts.minute > 59 || parts.second > 59) return std::nullopt;
  return QTime(hour, parts.minute, parts.second);
}

}  // namespace

std::optional<DateTimeValue> ReadDateTime(std::string_view text) {
  const std::optional<Parts> parts = DateScanner(text).Scan();
  if (!parts) return std::nullopt;
  const bool hasDate = parts->count > 0 || parts->month != 0;
  if (!hasDate && !parts->hasTime) return std::nullopt;
  DateTimeValue value;
  if (hasDate) {
    const auto days = DateOfParts(*parts);
    if (!days) return std::nullopt;
    value.days = *days;
  }
  if (parts->hasTime) {
    const auto time = TimeOfParts(*parts);
    if (!time) return std::nullopt;
    value.time = *time;
  }
  return value;
}

bool IsInvalidDateText(std::string_view text) {
  const std::optional<Parts> parts = DateScanner(text).Scan();
  if (!parts || parts->count != 3 || parts->hasName || parts->hasComma) return false;
  const auto dayOrMonth = std::count_if(parts->numbers.begin(), parts->numbers.end(),
                                        [](const Number& number) { return number.digits <= 2; });
  return dayOrMonth >= 2 && !ReadDateTime(text);
}

int32_t TimeToSeconds(std::string_view text) {
  const auto value = ReadDateTime(text);
  return value ? value->time.msecsSinceStartOfDay() / 1000 : 0;
}

QString ShortDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  static const QRegularExpression kYear("y+");
  return format.replace(kYear, "yyyy");
}

std::string ShortDateText(const QDate& date) {
  const QLocale locale = DefaultLocale();
  return QStringToAnsi(locale.toString(date, ShortDateFormat(locale)));
}

double DayFraction(const QTime& time) { return time.msecsSinceStartOfDay() / 86400000.0; }

double SerialDateTime(const QDateTime& moment) {
  if (!moment.isValid()) return 0;
  return static_cast<double>(SerialDayZero().daysTo(moment.date())) + DayFraction(moment.time());
}

double SerialOf(const DateTimeValue& value) {
  const double fraction = DayFraction(value.time);
  const auto days = static_cast<double>(value.days);
  return value.days < 0 ? days - fraction : days + fraction;
}

std::optional<DateTimeValue> DateTimeOfSerial(double serial) {
  if (!(serial >= kFirstSerial && serial < kEndSerial)) return std::nullopt;
  double days = std::trunc(serial);
  int seconds = static_cast<int>(std::lround(std::fabs(serial - days) * kDaySeconds));
  if (seconds == kDaySeconds) {
    // The time of day counts forward from the day's midnight, also before day 0.
    seconds = 0;
    days += 1;
  }
  DateTimeValue value;
  value.days = static_cast<int64_t>(days);
  value.time = QTime(0, 0).addSecs(seconds);
  return value;
}

DateTimeValue DateTimeOf(const QDateTime& moment) {
  const QTime time = moment.time();
  return {SerialDayZero().daysTo(moment.date()), QTime(time.hour(), time.minute(), time.second())};
}

}  // namespace qz
