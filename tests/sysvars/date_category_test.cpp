// The DATUM category read through the substitution, under German rules, the
// time zone of Berlin and a fixed clock in summer: every key with its edge
// cases, the changes of the clock, and the keys that give no value.
#include "sysvars/dates_numbers/date_category.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <string>

#include "core/substitution/substitution.h"
#include "platform/clock.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "support/time_zone.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz {
namespace {

// Thursday 15 July 2021, 14:30:05, summer time.
const QDateTime kNow(QDate(2021, 7, 15), QTime(14, 30, 5));

class DateCategory : public ::testing::Test {
 protected:
  DateCategory() {
    RegisterSysVars();
    RegisterWindowSysVars();
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    SetClock([] { return kNow; });
  }
  ~DateCategory() override { SetDefaultLocale(previous_); }

  struct Case {
    std::string reference;  // what follows "Qz.DATUM."
    std::string value;
  };
  static void Expect(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(SubstVars("[Qz.DATUM." + c.reference + "]"), c.value) << c.reference;
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::PinnedTimeZone berlin_{"Europe/Berlin"};
  QLocale previous_;
};

TEST_F(DateCategory, GivesTheReferenceDateInItsForms) {
  Expect({
      {"KURZ 24.12.2020", "24.12.2020"},
      {"KURZ 24.12.2020 18:00", "24.12.2020"},
      {"KURZ kein Datum", "15.07.2021"},
      {"KURZ", "15.07.2021"},
      {"LANG 24.12.2020", "Donnerstag, 24. Dezember 2020"},
      {"WERT 01.01.1900", "2"},
      {"WERT 01.01.1900 12:00", "2,5"},
      {"WERT 29.12.1899 06:00", "-1,25"},
      {"WERT 01.01.1800", "-36522"},
      {"SQL 05.03.2021", "3/5/2021"},
      {"SQL 15.08.2010 10:00", "8/15/2010"},
      {"SQL", "7/15/2021"},
      {"JETZT", "15.07.2021 14:30:05"},
      {"XYZ 24.12.2020", "24.12.2020"},
      {"XYZ 12:00", "12:00:00"},
  });
}

TEST_F(DateCategory, ConvertsSerialsAndUnixSeconds) {
  Expect({
      {"AUSWERT 45000,75", "15.03.2023 18:00:00"},
      {"AUSWERT 0", "00:00:00"},
      {"AUSWERT 2", "01.01.1900"},
      {"AUSWERT -1,25", "29.12.1899 06:00:00"},
      {"AUSWERT 2958465", "31.12.9999"},
      {"AUSWERT 2958466", ""},
      {"AUSWERT -657435", ""},
      {"UNIX 01.01.1970", "0"},
      {"UNIX 02.01.1970 01:00", "90000"},
      {"UNIX 31.12.1969", "-86400"},
      {"UNIX 15.07.2021 14:30:05", "1626359405"},
      {"VONUNIX 0", "01.01.1970"},
      {"VONUNIX 90000", "02.01.1970 01:00:00"},
      {"VONUNIX 1626359405", "15.07.2021 14:30:05"},
      {"VONUNIX 1E15", ""},
  });
}

// The offset is the one in force at the date converted, not today's: a winter
// date converted in summer is one hour from UTC, not two.
TEST_F(DateCategory, UtcTakesTheOffsetInForceAtTheDate) {
  Expect({
      {"UTC 15.01.2021 12:00", "15.01.2021 11:00:00"},
      {"UTC 15.07.2021 12:00", "15.07.2021 10:00:00"},
      {"UTC 01.01.2021 00:30", "31.12.2020 23:30:00"},
      {"UTC 28.03.2021 01:59", "28.03.2021 00:59:00"},
      {"UTC 28.03.2021 02:30", "28.03.2021 01:30:00"},  // skipped by the change
      {"UTC 28.03.2021 03:00", "28.03.2021 01:00:00"},
      {"UTC 31.10.2021 02:30", "31.10.2021 00:30:00"},  // repeated: the earlier
      {"UTC 31.10.2021 03:00", "31.10.2021 02:00:00"},
      {"UTC", "15.07.2021 12:30:05"},
      {"VONUTC 15.01.2021 11:00", "15.01.2021 12:00:00"},
      {"VONUTC 15.07.2021 10:00", "15.07.2021 12:00:00"},
      {"VONUTC 28.03.2021 00:59:59", "28.03.2021 01:59:59"},
      {"VONUTC 28.03.2021 01:00", "28.03.2021 03:00:00"},
      {"VONUTC 31.10.2021 00:30", "31.10.2021 02:30:00"},
      {"VONUTC 31.10.2021 01:30", "31.10.2021 02:30:00"},
      {"VONUTC 31.12.2020 23:30", "01.01.2021 00:30:00"},
  });
}

TEST_F(DateCategory, AddsAndSubtracts) {
  Expect({
      {"ADDIEREN 31.01.2021;1;m", "28.02.2021"},
      {"ADDIEREN 31.01.2020;1;m", "29.02.2020"},
      {"ADDIEREN 29.02.2020;1;yyyy", "28.02.2021"},
      {"ADDIEREN 15.01.2021;2;q", "15.07.2021"},
      {"ADDIEREN 15.01.2021;3", "18.01.2021"},
      {"ADDIEREN 15.01.2021;3;", "18.01.2021"},
      {"ADDIEREN 15.01.2021;1;ww", "22.01.2021"},
      {"ADDIEREN 15.01.2021 10:00;90;n", "15.01.2021 11:30:00"},
      {"ADDIEREN 15.01.2021;-1;s", "14.01.2021 23:59:59"},
      {"ADDIEREN 15.01.2021;1;H", "15.01.2021 01:00:00"},
      {"ADDIEREN 15.01.2021;1+2;d", "18.01.2021"},
      {"ADDIEREN 15.01.2021;1,9;d", "16.01.2021"},  // whole intervals only
      {"ADDIEREN 27.03.2021 12:00;24;h", "28.03.2021 12:00:00"},
      {"ADDIEREN 15.01.2021;01:30:00", "15.01.2021 01:30:00"},  // a date plus a time
      {"ADDIEREN 01.01.1800;1;d", "02.01.1800"},
      {"ADDIEREN kein Datum;1;d", ""},
      {"ADDIEREN 15.01.2021;1;x", ""},
      {"ADDIEREN 31.12.9999;1;d", ""},
      {"ADDIEREN 01.01.0100;-1;d", ""},
      {"ADDIEREN 15.01.2021;9999999999;s", ""},
      {"SUBTRAHIEREN 12:00;10:30", "01:30:00"},
      {"SUBTRAHIEREN 25.12.2020;24.12.2020", "31.12.1899"},
      {"SUBTRAHIEREN 15.07.2021 16:00", "01:29:55"},
      {"SUBTRAHIEREN 24.12.2020;kein Datum", ""},
      {"SUBTRAHIEREN kein Datum", ""},
  });
}

TEST_F(DateCategory, CountsIntervalsBetweenTwoDates) {
  Expect({
      {"DIFFERENZ 01.01.2020;01.02.2020", "31"},
      {"DIFFERENZ 01.01.2020;01.02.2020;n", "44640"},
      {"DIFFERENZ 01.01.2020;01.02.2020;d", "31"},
      {"DIFFERENZ 31.12.2020;01.01.2021;yyyy", "1"},
      {"DIFFERENZ 31.12.2020;01.01.2021;q", "1"},
      {"DIFFERENZ 31.12.2020;01.01.2021;m", "1"},
      {"DIFFERENZ 02.01.2021;01.01.2021", "-1"},
      {"DIFFERENZ 03.01.2021;04.01.2021;ww", "1"},
      {"DIFFERENZ 04.01.2021;10.01.2021;ww", "0"},
      {"DIFFERENZ 01.01.2021;14.01.2021;w", "1"},
      {"DIFFERENZ 27.03.2021;29.03.2021;h", "48"},
      {"DIFFERENZ 01.01.2021 23:59;02.01.2021 00:01;s", "120"},
      {"DIFFERENZ 01.01.2021", "195"},
      {"DIFFERENZ 01.01.2021;;h", "4694"},
      {"DIFFERENZ 01.01.2021;01.02.2021;x", ""},
      {"DIFFERENZ kein Datum;01.02.2021", ""},
      {"DIFFERENZ 01.01.2021;kein Datum", ""},
  });
}

TEST_F(DateCategory, ConvertsBetweenTimesAndSeconds) {
  Expect({
      {"ZEITINSEKUNDEN 01:02:03", "3723"},
      {"ZEITINSEKUNDEN 24.12.2020 1:02:03 PM", "46923"},
      {"ZEITINSEKUNDEN 24.12.2020", "0"},
      {"ZEITINSEKUNDEN keine Zeit", "0"},
      {"SEKUNDENINZEIT 3723", "01:02:03"},
      {"SEKUNDENINZEIT 0", "00:00:00"},
      {"SEKUNDENINZEIT 86399", "23:59:59"},
      {"SEKUNDENINZEIT 86400", "31.12.1899"},
      {"SEKUNDENINZEIT 90000", "31.12.1899 01:00:00"},
      {"SEKUNDENINZEIT -3600", "01:00:00"},
      {"SEKUNDENINZEIT 2147483647", "18.01.1968 03:14:07"},
      {"SEKUNDENINZEIT 2147483648", ""},
      {"ZEITANGABE 74", " 1 Min. 14 Sek."},
      {"ZEITANGABE 74;1", " 1 Min. 10 Sek."},
      {"ZEITANGABE 74;2", " 1 Min. 14 Sek."},
      {"ZEITANGABE 3725;0", " 1 Std. 2 Min. 5 Sek."},
      {"ZEITANGABE 0.5", " 1 Sek."},
      {"ZEITANGABE 0,5", " 0 Sek."},  // "," separates: 0 seconds, 5 pairs of digits
      {"ZEITANGABE -5", ""},
      {"ZEITANGABE 2147484", ""},
  });
}

}  // namespace
}  // namespace qz
