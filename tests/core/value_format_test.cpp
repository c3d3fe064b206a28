#include "core/formats/value_format.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

struct NumberCase {
  double value;
  const char* pattern;
  const char* expected;
};

struct TextCase {
  const char* text;
  const char* pattern;
  const char* expected;
};

// 15 August 2010, a Sunday, as a serial date.
constexpr double kAugust15 = 40405;

class ValueFormatTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDefaultLocale(previous_); }
  void Pin(QLocale::Language language, QLocale::Territory territory) {
    SetDefaultLocale(QLocale(language, territory));
  }
  void ExpectNumbers(std::initializer_list<NumberCase> cases) {
    for (const NumberCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.value << " with " << c.pattern);
      EXPECT_EQ(FormatNumberWith(c.value, c.pattern).value_or("<none>"), c.expected);
    }
  }
  void ExpectTexts(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.text << " with " << c.pattern);
      EXPECT_EQ(FormatTextWith(c.text, c.pattern), c.expected);
    }
  }

  QLocale previous_;
};

TEST_F(ValueFormatTest, NumbersUnderGermanLocale) {
  Pin(QLocale::German, QLocale::Germany);
  ExpectNumbers({
      {3.5, "0.00", "3,50"},
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {1234567.891, "#,##0", "1.234.568"},
      {1234567, "#,##0,", "1.235"},  // "," after the digits: thousands
      {1234567890, "#,##0,,", "1.235"},
      {0.256, "0.0%", "25,6%"},
      {12345, "0.00E+00", "1,23E+04"},
      {0.00012, "0.0E-0", "1,2E-4"},
      {12345, "0.0E-0", "1,2E4"},
      {99999, "0.0E+0", "1,0E+5"},  // rounding carries into the exponent
      {0, "0.00E+00", "0,00E+00"},
      {2.5, "0", "3"},          // half away from zero
      {1.005, "0.00", "1,01"},  // on the 15 significant digits
      {-2.5, "0", "-3"},
      {-0.001, "0.00", "0,00"},  // no minus sign on a zero
      {5, "000", "005"},
      {5, "#.##", "5,"},
      {0.5, "#.##", ",5"},
      {0.5, "0.0#", "0,5"},
      {1.567, "0.0#", "1,57"},
      {123456, "##-##-##", "12-34-56"},
      {1234567, "##-##", "12345-67"},  // surplus digits before the first placeholder
      {42, "\"Nr. \"0 \\k\\g", "Nr. 42 kg"},
      {1e20, "0", "100000000000000000000"},
      {-5, "0;(0)", "(5)"},
      {5, "0;(0)", "5"},
      {0, "0;(0);\"null\"", "null"},
      {-5, "0;;\"null\"", "-5"},  // an empty section uses the first
      {1234.5, "", "1234,5"},
      {1234.5, "General Number", "1234,5"},
      {1234.5, "fixed", "1234,50"},
      {1234.5, "Standard", "1.234,50"},
      {0.5, "Percent", "50,00%"},
      {1234.5, "Scientific", "1,23E+03"},
      {1, "Yes/No", "Ja"},
      {0, "yes/no", "Nein"},
      {-1, "True/False", "Wahr"},
      {0, "On/Off", "Aus"},
  });
}

TEST_F(ValueFormatTest, NumbersUnderEnglishLocale) {
  Pin(QLocale::English, QLocale::UnitedStates);
  ExpectNumbers({
      {3.5, "0.00", "3.50"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {12345, "0.00E+00", "1.23E+04"},
      {1, "Yes/No", "Yes"},
      {0, "True/False", "False"},
      {1, "On/Off", "On"},
      {1234.5, "Currency", "$1,234.50"},
  });
}

TEST_F(ValueFormatTest, CurrencyFollowsTheLocale) {
  Pin(QLocale::German, QLocale::Germany);
  const std::string text = FormatNumberWith(1234.5, "Currency").value_or("");
  EXPECT_NE(text.find("1.234,50"), std::string::npos) << text;
  EXPECT_NE(text.find('\x80'), std::string::npos) << text;  // the euro sign in Windows-1252
}

TEST_F(ValueFormatTest, DatesAndTimesUnderGermanLocale) {
  Pin(QLocale::German, QLocale::Germany);
  ExpectNumbers({
      {kAugust15, "dd.mm.yyyy", "15.08.2010"},
      {kAugust15, "d.m.yy", "15.8.10"},
      {kAugust15, "dd/mm/yyyy", "15.08.2010"},  // "/" is the locale's date separator
      {kAugust15 + 0.5, "hh:nn:ss", "12:00:00"},
      {kAugust15 + 0.5, "hh:mm", "12:00"},  // minutes after an hour
      {0.5 + 5.0 / 86400, "hh:mm:ss", "12:00:05"},
      {0.5 + 5.0 / 86400, "mm:ss", "12:05"},  // without an hour before it the month
      {0.75, "h:nn AM/PM", "6:00 PM"},
      {0.25, "h:nn am/pm", "6:00 am"},
      {0.75, "hA/P", "6P"},
      {kAugust15, "dddd", "Sonntag"},
      {kAugust15, "mmmm", "August"},
      {kAugust15, ">mmmm", "AUGUST"},
      {kAugust15, "q", "3"},
      {kAugust15, "y", "227"},                         // the day of the year
      {kAugust15, "w", "7"},                           // Sunday, counted from Monday
      {kAugust15, "ww", "32"},                         // ISO week
      {kAugust15 + 0.999999, "hh:nn:ss", "00:00:00"},  // rounds into the next day
      {kAugust15 + 0.999999, "dd", "16"},
      {-1.5, "dd.mm.yyyy hh:nn", "29.12.1899 12:00"},
      {-657434, "dd.mm.yyyy", "01.01.100"},
      {-657435, "dd", "<none>"},  // before the year 100
      {2958466, "dd", "<none>"},  // after the year 9999
      {kAugust15, "Long Time", "00:00:00"},
      {kAugust15 + 0.75, "Medium Time", "06:00 PM"},
      {kAugust15 + 0.75, "Short Time", "18:00"},
      {kAugust15, "Medium Date", "15-Aug.-10"},
  });
  // The short date with four year digits, in the named formats too.
  ExpectNumbers({
      {kAugust15, "Short Date", "15.08.2010"},
      {kAugust15, "ddddd", "15.08.2010"},
      {kAugust15 + 0.75, "General Date", "15.08.2010 18:00:00"},
      {kAugust15 + 0.75, "c", "15.08.2010 18:00:00"},
      {45000.75, "c", "15.03.2023 18:00:00"},
  });
  const QLocale locale;
  const QDate date(2010, 8, 15);
  EXPECT_EQ(FormatNumberWith(kAugust15, "Long Date"),
            QStringToAnsi(locale.toString(date, QLocale::LongFormat)));
  EXPECT_EQ(FormatNumberWith(kAugust15, "General Date"), FormatNumberWith(kAugust15, "ddddd"));
  EXPECT_EQ(FormatNumberWith(0.75, "c"), "18:00:00");
}

TEST_F(ValueFormatTest, DatesUnderEnglishLocale) {
  Pin(QLocale::English, QLocale::UnitedStates);
  ExpectNumbers({
      {kAugust15, "dd/mm/yyyy", "15/08/2010"},
      {kAugust15, "dddd, mmmm d", "Sunday, August 15"},
      {kAugust15, "w", "1"},    // Sunday, counted from Sunday
      {kAugust15, "ww", "34"},  // weeks that hold 1 January count first
      {0.75, "hh:nn", "18:00"},
      {kAugust15, "Short Date", "8/15/2010"},  // the locale's order, four year digits
      {kAugust15 + 0.75, "c", "8/15/2010 6:00:00 PM"},
  });
}

// The classic format function's patterns as its public conformance tables show
// them, written for the English locale; under German rules the same results
// carry the German decimal and group marks.
struct ClassicCase {
  double value;
  const char* pattern;
  const char* english;
};

constexpr ClassicCase kClassicNumbers[] = {
    {1, "", "1"},
    {0, "", "0"},
    {1, "General Number", "1"},
    {1, "Percent", "100.00%"},
    {0, "Percent", "0.00%"},
    {1, "Standard", "1.00"},
    {1, "Scientific", "1.00E+00"},
    {0, "Scientific", "0.00E+00"},
    {1, "#", "1"},
    {0, "#", ""},
    {0, "##", ""},
    {1, "#.#", "1."},
    {0, "#.#", "."},
    {0, "0", "0"},
    {1, "00", "01"},
    {0, "0.0", "0.0"},
    {1, "00\\c\\o\\p\\y", "01copy"},
    {1, "\"pos\";\"neg\"", "pos"},
    {0, "\"pos\";\"neg\"", "pos"},
    {-1, "\"pos\";\"neg\"", "neg"},
    {0, "\"pos\";\"neg\";\"zero\"", "zero"},
    {-1, "\"pos\";\"neg\";\"zero\"", "neg"},
    // From the first "0" on, every digit placeholder of the whole part shows a digit.
    {1, "#00000000", "00000001"},
    {1, "000###", "000001"},
    {1, "#00##00#0", "00000001"},
    {17, "#0", "17"},
    {4711, "#0", "4711"},
    {17, "#00", "17"},
    {100, "0##", "100"},
    {17, "#000", "017"},
    {17, "#0000.00", "0017.00"},
    {1.23456789, "0#.0#0#0#0#0", "01.234567890"},
    {1.2, "0#.0#0#0#0#0", "01.200000000"},
    {9.87654321, "#0.#0#0#0#0#", "9.87654321"},
    {9.8, "#0.#0#0#0#0#", "9.80000000"},
    {0.00000008, "#0.#0#0#0#0#0", "0.0000000800"},
    {0.00010705, "#0.##########", "0.00010705"},
    // Literal text between and around the placeholders.
    {1, "1#####0000", "10001"},
    {1, "##abcdefghijklmnopqrstuvwxyz", "1abcdefghijklmnopqrstuvwxyz"},
    {17, "#3", "173"},
    {17, "#33", "1733"},
    {17, "#3.33", "173.33"},
    {17, "#3333.33", "173333.33"},
    {17, "#.33", "17.33"},
    {0.17, "#.33", ".33"},
    {1.7, "#.33", "2.33"},
    {1.7, "#3", "23"},
    {17, "#0.00", "17.00"},
    {17, "#.00", "17.00"},
    {1.7, "#.00", "1.70"},
    {0.17, "#.00", ".17"},
    // Grouping.
    {100000, "#,###,###,###", "100,000"},
    {1, "0,000,000,000", "0,000,000,001"},
    {123456789, "#,#.#", "123,456,789."},
    {1, "#,##0.00", "1.00"},
    // Negative sections and signs.
    {1, "#;-#", "1"},
    {-1, "#;-#", "-1"},
    {1.57, "0.00", "1.57"},
    {-1.57, "0.00", "-1.57"},
    {-1.57, "#.##", "-1.57"},
    {-0.1, ".#", "-.1"},
    // Rounding, into a new digit too.
    {1.7, "#0", "2"},
    {9.9999999, "#0.000000", "10.000000"},
    {0.099, "#.#", ".1"},
    {0.0999, "#.##", ".1"},
    {0.099, "#.##", ".1"},
    {0.0099, "#.##", ".01"},
    {0.0049, "#.##", "."},
    {0.0094, "#.##", ".01"},
    {0.00099, "#.##", "."},
    {0.0995, "#.##", ".1"},
    {8.0995, "#.##", "8.1"},
    {0.0994, "#.##", ".1"},
    {0.0995, "#.###", ".1"},
    // Scientific: the mantissa has as many whole digits as the pattern has places.
    {1.7, "0.0000E-000", "1.7000E000"},
    {1.7, "0.0000e-1", "1.7000e01"},
    {86.936849, "#0.000000000000e-000", "86.936849000000e000"},
    {1.73245, "0.0000E+000", "1.7325E+000"},
    {1.7, "0.0000e+0#", "1.7000e+0"},
    {100.0001, "0.0000E+0", "1.0000E+2"},
    {1000001, "0.0000e+1", "1.0000e+61"},
    {100.0001e+25, "0.0000e+0", "1.0000e+27"},
    {450.0001e+43, "#000.0000e+0", "4500.0010e+42"},
    {0.0001e-11, "##00.0000e-0", "1000.0000e-18"},
    {0.0317e-11, "0000.0000e-0", "3170.0000e-16"},
    {0.0021e-11, "00##.0000e-0", "2100.0000e-17"},
    {1.0001e-27, "##00.0000e-0", "1000.1000e-30"},
    {47.11, ".0000E+0", ".4711E+2"},
    {3.0401e-13, "#####.####e-0%", "30401.e-15%"},
};

// The English result with the German marks: decimal comma, group point.
std::string WithGermanMarks(std::string text) {
  for (char& c : text) c = c == '.' ? ',' : (c == ',' ? '.' : c);
  return text;
}

TEST_F(ValueFormatTest, ClassicNumberPatternsUnderEnglishAndGermanLocales) {
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    if (german) {
      Pin(QLocale::German, QLocale::Germany);
    } else {
      Pin(QLocale::English, QLocale::UnitedStates);
    }
    for (const ClassicCase& c : kClassicNumbers) {
      SCOPED_TRACE(::testing::Message() << c.value << " with " << c.pattern);
      const std::string expected = german ? WithGermanMarks(c.english) : c.english;
      EXPECT_EQ(FormatNumberWith(c.value, c.pattern).value_or("<none>"), expected);
    }
  }
}

// 1 January 1900, a Monday, at 12:36 (and at 17:24).
constexpr double kNewYear1900 = 2.525;

TEST_F(ValueFormatTest, ClassicDatePatternsUnderEnglishAndGermanLocales) {
  // "m" and "mm" show the minute only right after an hour, else the month.
  constexpr ClassicCase kNumeric[] = {
      {kNewYear1900, "q", "1"},
      {kNewYear1900, "d", "1"},
      {kNewYear1900, "dd", "01"},
      {kNewYear1900, "y", "1"},
      {kNewYear1900, "yy", "00"},
      {kNewYear1900, "yyy", "001"},
      {kNewYear1900, "yyyy", "1900"},
      {kNewYear1900, "dd mm yyyy hh:mm:ss", "01 01 1900 12:36:00"},
      {kNewYear1900, "dd mm yyyy mm", "01 01 1900 01"},
      {kNewYear1900, "dd mm yyyy :mm", "01 01 1900 :01"},
      {kNewYear1900, "dd mm yyyy hh:mm", "01 01 1900 12:36"},
      {kNewYear1900, "mm mm", "01 01"},
      {kNewYear1900, "mm :mm:ss", "01 :01:00"},
      {kNewYear1900, "mm :ss:mm", "01 :00:01"},
      {kNewYear1900, "hh:mm :ss:mm", "12:36 :00:01"},
      {kNewYear1900, "hh:dd :mm:mm", "12:01 :01:01"},
      {kNewYear1900, "dd:hh :mm:mm", "01:12 :36:01"},
      {kNewYear1900, "hh :mm:mm", "12 :36:01"},
      {kNewYear1900, "dd :mm:mm", "01 :01:01"},
      {kNewYear1900, "dd :mm:nn", "01 :01:36"},
      {kNewYear1900, "am/pm", "pm"},
      {kNewYear1900, "AM/PM", "PM"},
      {kNewYear1900, "A/P", "P"},
      {kNewYear1900, "a/p", "p"},
      {2.725, "hh:nn:ss A/P", "05:24:00 P"},
  };
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    if (german) {
      Pin(QLocale::German, QLocale::Germany);
    } else {
      Pin(QLocale::English, QLocale::UnitedStates);
    }
    for (const ClassicCase& c : kNumeric) {
      SCOPED_TRACE(c.pattern);
      EXPECT_EQ(FormatNumberWith(c.value, c.pattern).value_or("<none>"), c.english);
    }
  }
  Pin(QLocale::English, QLocale::UnitedStates);
  ExpectNumbers({
      {kNewYear1900, "ddd", "Mon"},
      {kNewYear1900, "dddd", "Monday"},
      {kNewYear1900, "mmm", "Jan"},
      {kNewYear1900, "mmmm", "January"},
      {40531, "dddd", "Sunday"},
      {40531, "ddd", "Sun"},
      {kNewYear1900, "short time", "12:36"},
      {kNewYear1900, "medium time", "12:36 PM"},
      {kNewYear1900, "long time", "12:36:00 PM"},
  });
}

// Text patterns: a text no longer than the placeholders fills them from the
// right (from the left after "!"); a longer one fills them from the left, and the
// rest of it follows the whole pattern. The first "<" or ">" sets the case.
TEST_F(ValueFormatTest, ClassicTextPatterns) {
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    if (german) {
      Pin(QLocale::German, QLocale::Germany);
    } else {
      Pin(QLocale::English, QLocale::UnitedStates);
    }
    ExpectTexts({
        {"testing", "", "testing"},
        {"testing", "@", "testing"},
        {"testing", "&", "testing"},
        {"testing", "\\x@\\x@", "xtxesting"},
        {"testing", "\\x&\\x&", "xtxesting"},
        {"testing", "@\\x", "txesting"},
        {"testing", "@@@@@@@@", " testing"},
        {"testing", "@\\x@@@@@@@", " xtesting"},
        {"testing", "&&&&&&&&", "testing"},
        {"testing", "!&&&&&&&", "testing"},
        {"testing", "&&&&&&&!", "testing"},
        {"testing", ">&&", "TESTING"},
        {"testing", "<&&", "testing"},
        {"testing", "<&>&", "testing"},
        {"TESTING", "<&>&", "testing"},
        {"1", "<&>&", "1"},
    });
  }
}

TEST_F(ValueFormatTest, Texts) {
  Pin(QLocale::German, QLocale::Germany);
  ExpectTexts({
      {"abc", "", "abc"},
      {"abc", ">", "ABC"},
      {"\xC4rger", ">", "\xC4RGER"},
      {"ABC", "<", "abc"},
      {"ab", "@@@@", "  ab"},
      {"ab", "!@@@@", "ab  "},
      {"ab", "&&&&", "ab"},
      {"abcdef", "@@@", "abcdef"},
      {"12345", "@@@-@@", "123-45"},
      {"x", "\"<\"@", "<x"},
      {"", "@;\"leer\"", "leer"},
      {"3,5", "0.00", "3,50"},  // a number text with a number pattern
      {"abc", "0.00", "abc"},   // any other text stays
  });
}

// A text that reads as a date or a time is that moment for a date pattern; a
// number text is still a serial date, and a number pattern reads every text as
// a number.
TEST_F(ValueFormatTest, DateTextsWithDatePatterns) {
  Pin(QLocale::German, QLocale::Germany);
  const std::string thisYears = std::to_string(QDate::currentDate().year()) + "-12-17";
  ExpectTexts({
      {"17.12.2026", "yyyy-mm-dd", "2026-12-17"},
      {"17.12.2026 11:30:05", "hh:nn", "11:30"},
      {"17.12.2026 11:30:05", "dd.mm.yy hh:nn:ss", "17.12.26 11:30:05"},
      {"11:30", "hh \"Uhr\" nn", "11 Uhr 30"},
      {"Donnerstag, 17. Dezember 2026", "dddd d. mmmm", "Donnerstag 17. Dezember"},
      {"2026-12-17", "Short Date", "17.12.2026"},
      {"17.12.2026", "Long Date", "Donnerstag, 17. Dezember 2026"},
      {"17.12.2026", "yyyy;\"vorher\"", "2026"},
      {"1.1.1899", "yyyy;\"vorher\"", "vorher"},  // before day 0: the second section
      {"40405", "dd.mm.yyyy", "15.08.2010"},      // a serial date
      {"40405,5", "dd.mm.yyyy hh:nn", "15.08.2010 12:00"},
      {"3,5", "0.00", "3,50"},
      {"17.12.2026", "0.00", "17,12"},  // a number pattern reads a number
      {"Montag", "yyyy", "Montag"},     // no date and no number: the text stays
      {"", "yyyy", ""},
  });
  ExpectTexts({{"17.12.", "yyyy-mm-dd", thisYears.c_str()}});
  Pin(QLocale::English, QLocale::UnitedStates);
  ExpectTexts({
      {"12/17/2026 11:30:05 PM", "yyyy-mm-dd hh:nn", "2026-12-17 23:30"},
      {"December 17, 2026", "dd.mm.yyyy", "17.12.2026"},
  });
}

}  // namespace
}  // namespace qz
