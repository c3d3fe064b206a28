#include "platform/text/number.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qz {
namespace {

// Pins the process locale for one test and restores the previous default.
class PinnedLocale {
 public:
  explicit PinnedLocale(const QLocale& locale) { SetDefaultLocale(locale); }
  ~PinnedLocale() { SetDefaultLocale(saved_); }

 private:
  QLocale saved_;
};

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// ---- Reading number texts ----

TEST(StrToNumber, ReadsTheLeadingNumber) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      // decimal point and group marks
      {"1.5", 1.5},
      {"1,5", 1.5},
      {"1.234,5", 1234.5},
      {"1,234.5", 1234.5},
      {"1.234.567,89", 1234567.89},
      {"1'000'000", 1000000},
      {"1.2.3", 1.2},  // one kind of mark only: the second point ends the number
      {"1,2,3", 1.2},
      {".5", 0.5},
      {"-.5", -0.5},
      {"7.", 7},
      // signs and blanks
      {"+5", 5},
      {"-3", -3},
      {" - 3", -3},
      {"1 2 3", 123},
      {"\t4\n2", 42},
      {"3 E 2", 300},
      {"--3", 0},
      {"1\r2", 1},  // a carriage return is not skipped
      // exponents
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1D3", 1000},
      {"2.5e-3", 0.0025},
      {"1e", 1},
      {"1e+", 1},
      {"1e400", 0},  // out of range
      // hexadecimal and octal, 32-bit signed
      {"&HFFFF", 65535},
      {"&HFFFFFFFF", -1},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&H 1F", 31},
      {" &HFFFF", 65535},
      {"&H7FFFFFFF", 2147483647},
      {"&H80000000", -2147483648.0},
      {"&H0000000000FF", 255},
      {"&H100000000", 0},  // more than 32 bits
      {"&H1FG", 31},
      {"&H", 0},
      {"&O17", 15},
      {"&O37777777777", -1},
      {"&O8", 0},
      {"&X1", 0},
      {"-&H1", 0},
      // no leading number
      {"", 0},
      {"abc", 0},
      {"12abc", 12},
      {"-", 0},
      {".", 0},
      {"0x1F", 0},
      {"$5", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(StrToNumber(c.text), c.value) << c.text;
}

TEST(StrToNumber, ReadsDigitsExactly) {
  EXPECT_EQ(StrToNumber("0.1"), 0.1);
  EXPECT_EQ(StrToNumber("123456789012345678"), 123456789012345678.0);
  EXPECT_EQ(StrToNumber("1" + std::string(300, '0')), 1e300);
  EXPECT_EQ(StrToNumber("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(StrToNumber("1" + std::string(400, '0')), 0);
  EXPECT_EQ(StrToNumber("999999999999999"), 999999999999999.0);
  EXPECT_EQ(StrToNumber("-9999999999999999"), -9999999999999999.0);
  EXPECT_EQ(StrToNumber("000000000000000000123"), 123);
  EXPECT_TRUE(std::signbit(StrToNumber("-0")));
  EXPECT_FALSE(std::signbit(StrToNumber("+0")));
  EXPECT_EQ(StrToNumber("-1" + std::string(400, '0')), 0);
}

// The one-pass reading of a sign and digits answers only for exactly that, and
// then as StrToNumber does.
TEST(WholeNumberText, ReadsASignAndUpToFifteenDigits) {
  for (const char* text :
       {"0", "-0", "+7", "42", "-123456789012345", "007", "999999999999999", "9", "+0"}) {
    const std::optional<double> value = WholeNumberText(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(*value, StrToNumber(text)) << text;
    EXPECT_EQ(std::signbit(*value), std::signbit(StrToNumber(text))) << text;
  }
  for (const char* text : {"", "-", "+", "1234567890123456", "1.0", " 1", "1 ", "1a", "--1", "&H1",
                           // The bytes beside the digits, and digits of other scripts and sizes.
                           "/", ":", "1/", "9:", "-/", "\xB9", "1\xB2",
                           "\xB3"
                           "4"}) {
    EXPECT_FALSE(WholeNumberText(text)) << text;
  }
}

TEST(StrToNumber, IgnoresTheLocale) {
  PinnedLocale german(kGerman);
  EXPECT_DOUBLE_EQ(StrToNumber("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(StrToNumber("1,5"), 1.5);
}

// ---- The locale's number format ----

TEST(IsNumeric, EnglishFormat) {
  PinnedLocale english(kEnglish);
  struct Case {
    std::string text;
    bool numeric;
  };
  const Case cases[] = {
      {"12", true},       {" 12 ", true},       {"\t-3", true},    {"+3", true},
      {"1.5", true},      {".5", true},         {"1,234.5", true}, {"1,5", true},
      {"1e5", true},      {"1E+05", true},      {"2.5D-3", true},  {"&HFF", true},
      {"&hff", true},     {"&HFFFFFFFF", true}, {"", false},       {"  ", false},
      {"abc", false},     {"12abc", false},     {"1.2.3", false},  {"- 3", false},
      {".", false},       {"-", false},         {"1e", false},     {",5", false},
      {"&H", false},      {"&", false},         {"&O17", false},   {"&HFFFFFFFFF", false},
      {"&HFG", false},    {"1,234,5", true},    {"1.5,2", false},  {"12\t", true},
      {" \t 7 \t", true}, {"\t", false},        {"1 2", false},    {" x ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
}

TEST(IsNumeric, GermanFormat) {
  PinnedLocale german(kGerman);
  EXPECT_TRUE(IsNumeric("1.234,5"));
  EXPECT_TRUE(IsNumeric("1,5"));
  EXPECT_TRUE(IsNumeric("-0,5E+3"));
  EXPECT_FALSE(IsNumeric("1,234.5"));
  EXPECT_FALSE(IsNumeric("1,2,3"));
}

// The marks are kept between calls: a locale made the default through
// SetDefaultLocale counts at once, one set behind its back once they are read again.
TEST(LocaleMarks, FollowTheDefaultLocale) {
  PinnedLocale english(kEnglish);
  const uint32_t englishGeneration = LocaleMarksGeneration();
  EXPECT_EQ(DecimalSeparator(), '.');
  {
    PinnedLocale german(kGerman);
    EXPECT_NE(LocaleMarksGeneration(), englishGeneration);
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(FormatNumber(2.5), "2,5");
    EXPECT_TRUE(IsNumeric("1.234,5"));
  }
  EXPECT_EQ(FormatNumber(2.5), "2.5");
  QLocale::setDefault(kGerman);
  RefreshLocaleMarks();
  EXPECT_EQ(DecimalSeparator(), ',');
}

// ---- Writing numbers ----

struct FormatCase {
  double value;
  std::string english;
  std::string german;
};

TEST(FormatNumber, FifteenDigitsAndTheLocaleSeparator) {
  const FormatCase cases[] = {
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.5, "0.5", "0,5"},
      {-0.5, "-0.5", "-0,5"},
      {0.1 + 0.2, "0.3", "0,3"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3, "0.666666666666667", "0,666666666666667"},
      {-1234.5, "-1234.5", "-1234,5"},
      {65535, "65535", "65535"},
      {1e14, "100000000000000", "100000000000000"},
      {123456789012345, "123456789012345", "123456789012345"},
      {999999999999999.4, "999999999999999", "999999999999999"},
      {1e15, "1E+15", "1E+15"},
      {9999999999999999.0, "1E+16", "1E+16"},
      {1.5e20, "1.5E+20", "1,5E+20"},
      {-2.5e300, "-2.5E+300", "-2,5E+300"},
      {0.0001, "0.0001", "0,0001"},
      {0.00001, "1E-05", "1E-05"},
      {1e-20, "1E-20", "1E-20"},
      {1.25e-7, "1.25E-07", "1,25E-07"},
  };
  // Written into a text, whatever it held before is replaced.
  const auto expectWritten = [](double value, const std::string& expected) {
    EXPECT_EQ(FormatNumber(value), expected) << value;
    std::string into = "ein vorher gespeicherter langer Text";
    FormatNumberInto(value, into);
    EXPECT_EQ(into, expected) << value;
  };
  {
    PinnedLocale english(kEnglish);
    EXPECT_EQ(DecimalSeparator(), '.');
    for (const FormatCase& c : cases) expectWritten(c.value, c.english);
  }
  {
    PinnedLocale german(kGerman);
    EXPECT_EQ(DecimalSeparator(), ',');
    for (const FormatCase& c : cases) expectWritten(c.value, c.german);
  }
}

TEST(FormatNumber, ReadsBackThroughStrToNumberInEitherLocale) {
  const double values[] = {0.1, -1234.5678, 1.0 / 7, 6.02214076e23, 1e-10, 2147483647};
  for (const QLocale& locale : {kEnglish, kGerman}) {
    PinnedLocale pinned(locale);
    for (double value : values) {
      const double back = StrToNumber(FormatNumber(value));
      EXPECT_NEAR(back, value, std::abs(value) * 1e-14) << FormatNumber(value);
    }
  }
}

// The text the general conversion gives: 15 significant digits, exponent from
// 1E+15 and below 1E-04, the locale's decimal mark; -0 without its sign.
std::string GeneralNumberText(double value) {
  if (value == 0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text(buffer);
  for (char& c : text) {
    if (c == '.') c = DecimalSeparator();
  }
  return text;
}

// Whole numbers go the short way and every other number the general one: both
// give the same text, written anew or over any text held before, in every locale.
TEST(FormatNumber, WholeNumbersWriteWhatTheGeneralConversionWrites) {
  std::vector<double> values = {0,
                                -0.0,
                                1,
                                -1,
                                9,
                                10,
                                99,
                                100,
                                101,
                                -100,
                                65535,
                                2147483647,
                                -2147483648.0,
                                4294967296.0,
                                999999999999999.0,
                                -999999999999999.0,
                                999999999999999.4,
                                999999999999999.5,
                                1e15,
                                -1e15,
                                1e15 + 2,
                                9007199254740993.0,
                                1e17,
                                1e300,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                1e-5,
                                0.0001,
                                123456.789,
                                1.0 / 3,
                                -2.0 / 3,
                                std::nextafter(1e15, 0.0),
                                std::nextafter(1.0, 2.0)};
  for (double power = 1; power < 1e16; power *= 10) {
    for (double near : {power - 1, power, power + 1}) {
      values.push_back(near);
      values.push_back(-near);
    }
  }
  std::mt19937_64 random(113);
  std::uniform_int_distribution<int> digitCount(1, 16);
  for (int i = 0; i < 4000; ++i) {
    const double whole = std::floor(std::ldexp(1.0, digitCount(random) * 10 / 3) *
                                    std::generate_canonical<double, 53>(random));
    const double sign = (random() & 1) != 0 ? -1.0 : 1.0;
    values.push_back(sign * whole);
    values.push_back(sign * whole / 8);  // a fraction a double holds exactly
    values.push_back(sign * whole / 7);
  }
  const QLocale locales[] = {kEnglish, kGerman, QLocale(QLocale::French, QLocale::France),
                             QLocale(QLocale::German, QLocale::Switzerland),
                             QLocale(QLocale::Arabic, QLocale::Egypt)};
  const std::string heldBefore[] = {"", "7", "12345", "ein vorher gespeicherter langer Text"};
  for (const QLocale& locale : locales) {
    PinnedLocale pinned(locale);
    for (double value : values) {
      const std::string expected = GeneralNumberText(value);
      ASSERT_EQ(FormatNumber(value), expected) << locale.name().toStdString() << " " << value;
      for (const std::string& held : heldBefore) {
        std::string into = held;
        FormatNumberInto(value, into);
        ASSERT_EQ(into, expected) << locale.name().toStdString() << " " << value;
      }
    }
  }
}

// ---- Rounding to whole numbers ----

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    std::optional<int16_t> int16;
    std::optional<int32_t> int32;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 0, 0},
      {2.5, 2, 2},
      {3.5, 4, 4},
      {-2.5, -2, -2},
      {-3.5, -4, -4},
      {0.5, 0, 0},
      {-0.5, 0, 0},
      {1.5, 2, 2},
      {2.4, 2, 2},
      {2.6, 3, 3},
      {-2.6, -3, -3},
      {0.49999999999999994, 0, 0},  // adding 0.5 first would round this up
      {32767.4, 32767, 32767},
      {32767.5, std::nullopt, 32768},
      {-32768.5, -32768, -32768},
      {-32769, std::nullopt, -32769},
      {2147483647.4, std::nullopt, 2147483647},
      {2147483647.5, std::nullopt, std::nullopt},
      {-2147483648.5, std::nullopt, -2147483647 - 1},
      {1e10, std::nullopt, std::nullopt},
      {nan, std::nullopt, std::nullopt},
      {inf, std::nullopt, std::nullopt},
      {-inf, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt16(c.value), c.int16) << c.value;
    EXPECT_EQ(RoundToInt32(c.value), c.int32) << c.value;
  }
}

}  // namespace
}  // namespace qz
