#include "core/formats/value_format.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/text.h"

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
  void TearDown() override { QLocale::setDefault(previous_); }
  void Pin(QLocale::Language language, QLocale::Territory territory) {
    QLocale::setDefault(QLocale(language, territory));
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
      {kAugust15 + 0.5, "hh:mm", "12:00"},    // minutes after an hour
      {0.5 + 5.0 / 86400, "mm:ss", "00:05"},  // minutes before seconds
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

}  // namespace
}  // namespace qz
