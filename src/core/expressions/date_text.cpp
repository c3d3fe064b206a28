#include "core/expressions/date_text.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <array>

#include "platform/text.h"

namespace qz {
namespace {

// The locale's numeric date format made lenient: one or two digits for day and
// month, the year with four digits or two.
std::array<QString, 2> LenientDateFormats(const QString& format) {
  QString lenient;
  for (qsizetype i = 0; i < format.size();) {
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == format[i]) ++run;
    const QChar letter = format[i];
    if (letter == 'y') {
      lenient += "%Y";
    } else if ((letter == 'd' || letter == 'M') && run == 2) {
      lenient += letter;
    } else {
      lenient += format.mid(i, run);
    }
    i += run;
  }
  return {QString(lenient).replace("%Y", "yyyy"), QString(lenient).replace("%Y", "yy")};
}

std::optional<QDate> ReadDate(const QString& text) {
  const QLocale locale;
  const auto [fullYear, shortYear] = LenientDateFormats(locale.dateFormat(QLocale::ShortFormat));
  for (const QString& format :
       {fullYear, locale.dateFormat(QLocale::LongFormat), QString("yyyy-M-d")}) {
    const QDate date = locale.toDate(text, format);
    if (date.isValid()) return date;
  }
  QDate date = locale.toDate(text, shortYear);
  if (!date.isValid()) return std::nullopt;
  if (date.year() < 1930) date = date.addYears(100);
  return date;
}

std::optional<QTime> ReadTime(const QString& text) {
  const QLocale locale;
  for (const char* format : {"H:m:s", "H:m", "h:m:s AP", "h:m AP", "h:m:sAP", "h:mAP"}) {
    const QTime time = locale.toTime(text, QString(format));
    if (time.isValid()) return time;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DateTimeValue> ReadDateTime(std::string_view text) {
  const QString trimmed = AnsiToQString(text).trimmed();
  // A time is the part from the last blank before the first ":" on.
  const qsizetype colon = trimmed.indexOf(':');
  const qsizetype timeStart = colon < 0 ? trimmed.size() : trimmed.lastIndexOf(' ', colon) + 1;
  const QString datePart = trimmed.left(timeStart).trimmed();
  const QString timePart = trimmed.mid(timeStart);
  if (datePart.isEmpty() && timePart.isEmpty()) return std::nullopt;
  DateTimeValue value;
  if (!timePart.isEmpty()) {
    const auto time = ReadTime(timePart);
    if (!time) return std::nullopt;
    value.time = *time;
  }
  if (!datePart.isEmpty()) {
    const auto date = ReadDate(datePart);
    if (!date) return std::nullopt;
    value.days = SerialDayZero().daysTo(*date);
  }
  return value;
}

QString ShortDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  static const QRegularExpression kYear("y+");
  return format.replace(kYear, "yyyy");
}

std::string ShortDateText(const QDate& date) {
  const QLocale locale;
  return QStringToAnsi(locale.toString(date, ShortDateFormat(locale)));
}

double DayFraction(const QTime& time) { return time.msecsSinceStartOfDay() / 86400000.0; }

double SerialDateTime(const QDateTime& moment) {
  if (!moment.isValid()) return 0;
  return static_cast<double>(SerialDayZero().daysTo(moment.date())) + DayFraction(moment.time());
}

}  // namespace qz
