// The date and time sections of the "§" formats. A number is a serial date: the
// days since 30 December 1899, the fraction the time of day (before day 0 the
// fraction still counts forward from midnight). Letters compare without regard
// to case: d dd (day), ddd dddd (day name), ddddd dddddd (short and long date),
// m mm (month; the minute right after an hour), mmm mmmm (month name),
// y (day of the year), yy yyyy (year), q (quarter), w (day of the week counted
// from the locale's first day), ww (week of the year), h hh, n nn, s ss (hours,
// minutes, seconds), c (date and time), ttttt (the long time), AM/PM, am/pm, A/P,
// a/p (12-hour clock with that mark), AMPM (the locale's marks), "/" and ":" (the
// locale's date and time separators).
#include <QDate>
#include <QTime>
#include <algorithm>

#include "core/expressions/date_text.h"
#include "core/formats/format_pattern.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz::pattern {
namespace {

enum class Field {
  kLiteral,
  kDay,
  kMonth,
  kMinute,
  kYear,
  kHour,
  kSecond,
  kWeekday,
  kQuarter,
  kGeneral,
  kLongTime,
  kAmPm,
  kDateSeparator,
  kTimeSeparator,
};

struct Token {
  Field field = Field::kLiteral;
  int count = 1;
  std::string text;  // literal text, or the AM/PM marks as written ("AM/PM", "a/p")
};

struct Moment {
  QDate date;
  QTime time;
  bool hasDate = false;  // the serial's whole part is not 0
  bool hasTime = false;  // the serial's fraction is not 0
};

std::optional<Moment> MomentOf(double serial) {
  const std::optional<DateTimeValue> value = DateTimeOfSerial(serial);
  if (!value) return std::nullopt;
  Moment moment;
  moment.date = DateOfDay(value->days);
  moment.time = value->time;
  moment.hasDate = value->days != 0;
  moment.hasTime = value->time != QTime(0, 0);
  return moment;
}

// The run of the same letter starting at atom i, without regard to case.
int RunLength(const Section& section, size_t i) {
  const char letter = LowerChar(section[i].c);
  size_t end = i;
  while (end < section.size() && section[end].IsNoCase(letter)) ++end;
  return static_cast<int>(end - i);
}

// The AM/PM mark starting at atom i ("AM/PM", "A/P", "AMPM"), or an empty text.
std::string AmPmAt(const Section& section, size_t i) {
  for (const std::string_view mark : {"am/pm", "ampm", "a/p"}) {
    if (i + mark.size() > section.size()) continue;
    std::string written;
    for (size_t k = 0; k < mark.size() && section[i + k].IsNoCase(mark[k]); ++k) {
      written += section[i + k].c;
    }
    if (written.size() == mark.size()) return written;
  }
  return {};
}

// How many letters of a run one token takes.
int TokenLength(char letter, int run) {
  switch (letter) {
    case 'd':
      return std::min(run, 6);
    case 'm':
      return std::min(run, 4);
    case 'y':
      return run >= 4 ? 4 : (run >= 2 ? 2 : 1);
    case 'h':
    case 'n':
    case 's':
    case 'w':
      return std::min(run, 2);
    case 't':
      return run >= 5 ? 5 : run;
    default:
      return 1;
  }
}

Field FieldOf(char letter, int count) {
  switch (letter) {
    case 'd':
      return Field::kDay;
    case 'm':
      return Field::kMonth;
    case 'y':
      return Field::kYear;
    case 'h':
      return Field::kHour;
    case 'n':
      return Field::kMinute;
    case 's':
      return Field::kSecond;
    case 'w':
      return Field::kWeekday;
    case 'q':
      return Field::kQuarter;
    case 'c':
      return Field::kGeneral;
    case 't':
      return count == 5 ? Field::kLongTime : Field::kLiteral;
    default:
      return Field::kLiteral;
  }
}

std::vector<Token> Tokenize(const Section& section) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < section.size();) {
    const Atom& atom = section[i];
    if (atom.literal) {
      tokens.push_back({Field::kLiteral, 1, atom.text});
      ++i;
      continue;
    }
    const std::string amPm = AmPmAt(section, i);
    if (!amPm.empty()) {
      tokens.push_back({Field::kAmPm, 1, amPm});
      i += amPm.size();
      continue;
    }
    const char letter = LowerChar(atom.c);
    const int count = TokenLength(letter, RunLength(section, i));
    const Field field = FieldOf(letter, count);
    if (field != Field::kLiteral) {
      tokens.push_back({field, count, {}});
    } else if (atom.Is('/')) {
      tokens.push_back({Field::kDateSeparator, 1, {}});
    } else if (atom.Is(':')) {
      tokens.push_back({Field::kTimeSeparator, 1, {}});
    } else if (!atom.Is('<') && !atom.Is('>')) {
      tokens.push_back({Field::kLiteral, 1, std::string(static_cast<size_t>(count), atom.c)});
    }
    i += static_cast<size_t>(count);
  }
  return tokens;
}

bool IsShownField(const Token& token) {
  return token.field != Field::kLiteral && token.field != Field::kDateSeparator &&
         token.field != Field::kTimeSeparator;
}

// "m" and "mm" show the minute right after an hour (other fields may not stand
// between them), else the month; "mm:ss" alone is month and second.
void MarkMinutes(std::vector<Token>& tokens) {
  const Token* previous = nullptr;
  for (Token& token : tokens) {
    if (!IsShownField(token)) continue;
    if (token.field == Field::kMonth && token.count <= 2 && previous &&
        previous->field == Field::kHour) {
      token.field = Field::kMinute;
    }
    previous = &token;
  }
}

std::string Number(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

// The long time format of the locale without its time zone.
QString LongTimeFormat(const QLocale& locale) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  format.remove('t');
  return format.trimmed();
}

// The week of the year: with Monday as first day the week that holds the year's
// first Thursday is week 1 (ISO 8601), otherwise the week that holds 1 January.
int WeekOfYear(const QDate& date, Qt::DayOfWeek firstDay) {
  if (firstDay == Qt::Monday) return date.weekNumber();
  const QDate newYear(date.year(), 1, 1);
  const int offset = (newYear.dayOfWeek() - firstDay + 7) % 7;
  return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

class DateWriter {
 public:
  DateWriter(const Moment& moment, bool twelveHours)
      : moment_(moment), twelveHours_(twelveHours), marks_(LocaleMarks(locale_)) {}

  std::string Write(const std::vector<Token>& tokens) {
    for (const Token& token : tokens) text_ += Text(token);
    return std::move(text_);
  }

 private:
  std::string Ansi(const QString& text) const { return QStringToAnsi(text); }

  std::string Day(int count) const {
    const QDate& date = moment_.date;
    switch (count) {
      case 1:
      case 2:
        return Number(date.day(), count);
      case 3:
        return Ansi(locale_.dayName(date.dayOfWeek(), QLocale::ShortFormat));
      case 4:
        return Ansi(locale_.dayName(date.dayOfWeek(), QLocale::LongFormat));
      case 5:
        return Ansi(locale_.toString(date, ShortDateFormat(locale_)));
      default:
        return Ansi(locale_.toString(date, QLocale::LongFormat));
    }
  }

  std::string Month(int count) const {
    const int month = moment_.date.month();
    if (count <= 2) return Number(month, count);
    return Ansi(locale_.monthName(month, count == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
  }

  std::string Year(int count) const {
    const QDate& date = moment_.date;
    if (count == 1) return std::to_string(date.dayOfYear());
    if (count == 2) return Number(date.year() % 100, 2);
    return std::to_string(date.year());
  }

  std::string Hour(int count) const {
    int hour = moment_.time.hour();
    if (twelveHours_) hour = hour % 12 == 0 ? 12 : hour % 12;
    return Number(hour, count);
  }

  std::string Weekday(int count) const {
    const QDate& date = moment_.date;
    const Qt::DayOfWeek firstDay = locale_.firstDayOfWeek();
    if (count == 2) return std::to_string(WeekOfYear(date, firstDay));
    return std::to_string((date.dayOfWeek() - firstDay + 7) % 7 + 1);
  }

  std::string LongTime() const {
    return Ansi(locale_.toString(moment_.time, LongTimeFormat(locale_)));
  }

  std::string General() const {
    std::string text;
    if (moment_.hasDate) text = Day(5);
    if (moment_.hasTime || !moment_.hasDate) {
      if (!text.empty()) text += ' ';
      text += LongTime();
    }
    return text;
  }

  std::string AmPm(const std::string& written) const {
    const bool morning = moment_.time.hour() < 12;
    if (EqualsNoCase(written, "ampm")) return Ansi(morning ? locale_.amText() : locale_.pmText());
    const size_t slash = written.find('/');
    return morning ? written.substr(0, slash) : written.substr(slash + 1);
  }

  std::string Text(const Token& token) const {
    switch (token.field) {
      case Field::kLiteral:
        return token.text;
      case Field::kDay:
        return Day(token.count);
      case Field::kMonth:
        return Month(token.count);
      case Field::kMinute:
        return Number(moment_.time.minute(), token.count);
      case Field::kYear:
        return Year(token.count);
      case Field::kHour:
        return Hour(token.count);
      case Field::kSecond:
        return Number(moment_.time.second(), token.count);
      case Field::kWeekday:
        return Weekday(token.count);
      case Field::kQuarter:
        return std::to_string((moment_.date.month() - 1) / 3 + 1);
      case Field::kGeneral:
        return General();
      case Field::kLongTime:
        return LongTime();
      case Field::kAmPm:
        return AmPm(token.text);
      case Field::kDateSeparator:
        return marks_.dateSeparator;
      case Field::kTimeSeparator:
        return marks_.timeSeparator;
    }
    return {};
  }

  const Moment& moment_;
  const bool twelveHours_;
  const QLocale locale_ = DefaultLocale();
  const Marks marks_;
  std::string text_;
};

}  // namespace

bool IsDateSection(const Section& section) {
  for (size_t i = 0; i < section.size(); ++i) {
    const Atom& atom = section[i];
    if (atom.literal) continue;
    // A digit placeholder first makes a number section, whose letters are text.
    if (atom.Is('0') || atom.Is('#')) return false;
    const char letter = LowerChar(atom.c);
    if (std::string_view("dmyhnswqc").find(letter) != std::string_view::npos) return true;
    if (letter == 't' && RunLength(section, i) >= 5) return true;
    if (!AmPmAt(section, i).empty()) return true;
  }
  return false;
}

std::optional<std::string> FormatDate(double serial, const Section& section) {
  const std::optional<Moment> moment = MomentOf(serial);
  if (!moment) return std::nullopt;
  std::vector<Token> tokens = Tokenize(section);
  MarkMinutes(tokens);
  bool twelveHours = false;
  for (const Token& token : tokens) twelveHours = twelveHours || token.field == Field::kAmPm;
  return ApplyCase(DateWriter(*moment, twelveHours).Write(tokens), section);
}

}  // namespace qz::pattern
