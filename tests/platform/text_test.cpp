#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <QChar>
#include <optional>
#include <string>
#include <unordered_map>

namespace qz {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// ---- Code page conversion ----

TEST(CodePage, EveryByteSurvivesTheRoundTripThroughUtf8AndQString) {
  const std::string bytes = AllBytes();
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
  EXPECT_EQ(QStringToAnsi(AnsiToQString(bytes)), bytes);
  EXPECT_EQ(AnsiToQString(bytes).toUtf8().toStdString(), AnsiToUtf8(bytes));
}

TEST(CodePage, BytesMapToTheirWindows1252Characters) {
  struct Case {
    unsigned char byte;
    char16_t codePoint;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x82, 0x201A}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
      {0x93, 0x201C}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0},
      {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) {
    const std::string ansi(1, static_cast<char>(c.byte));
    const QString expected(QChar(c.codePoint));
    EXPECT_EQ(AnsiToQString(ansi), expected) << int(c.byte);
    EXPECT_EQ(AnsiToUtf8(ansi), expected.toUtf8().toStdString()) << int(c.byte);
  }
}

// ASCII runs are copied whole and the other bytes converted one by one: runs
// of either kind at the start, in the middle and at the end, appended behind a
// text or alone, give what the character-by-character conversion of QString
// gives.
TEST(CodePage, RunsOfAsciiAndOtherBytesConvertAsEachByteAlone) {
  const std::string texts[] = {
      "",
      "a",
      "\xE4",
      "abc\xE4",
      "\xE4"
      "abc",
      "ab\x80\x81"
      "cd",
      "\xFF\xFE\xFD",
      "/tmp/ordner/datei.txt",
      "Gr\xFC\xDF"
      "e aus K\xF6ln",
      AllBytes(),
  };
  for (const std::string& text : texts) {
    const std::string expected = AnsiToQString(text).toUtf8().toStdString();
    EXPECT_EQ(AnsiToUtf8(text), expected) << text;
    std::string behind = "vorn/\xC3\xA4/";
    AppendAnsiAsUtf8(behind, text);
    EXPECT_EQ(behind, "vorn/\xC3\xA4/" + expected) << text;
    // And back, by runs as well: every byte Windows-1252 holds returns.
    EXPECT_EQ(Utf8ToAnsi(expected), QStringToAnsi(AnsiToQString(text))) << text;
    EXPECT_EQ(Utf8ToAnsiWhole(expected), std::optional<std::string>(text)) << text;
  }
  // Runs of ASCII around what cannot be converted whole: invalid bytes and a
  // character Windows-1252 lacks.
  const struct {
    std::string utf8;
    std::string ansi;
  } broken[] = {
      {"ab\xFF"
       "cd",
       "ab?cd"},
      {"ab\xE2\x82"
       "cd",
       "ab??cd"},
      {"x\xE2\x88\x9Ey", "x?y"},
      {"\xC3", "?"},
  };
  for (const auto& c : broken) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(Utf8ToAnsiWhole(c.utf8), std::nullopt) << c.utf8;
  }
}

TEST(CodePage, NulBytesPassThrough) {
  const std::string withNul("a\0b", 3);
  EXPECT_EQ(AnsiToUtf8(withNul), withNul);
  EXPECT_EQ(Utf8ToAnsi(withNul), withNul);
  EXPECT_EQ(QStringToAnsi(AnsiToQString(withNul)), withNul);
}

TEST(CodePage, InvalidUtf8GivesOneQuestionMarkPerBadByte) {
  struct Case {
    std::string utf8;
    std::string ansi;
  };
  const Case cases[] = {
      {"\xC3(", "?("},                        // lead byte without continuation
      {"a\xE2\x82", "a??"},                   // sequence cut off at the end
      {"\x80x", "?x"},                        // stray continuation byte
      {"\xC0\xAF", "??"},                     // overlong "/"
      {"\xE0\x80\xAF", "???"},                // overlong in three bytes
      {"\xED\xA0\x80", "???"},                // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},           // beyond U+10FFFF
      {"\xFE\xFF", "??"},                     // never valid in UTF-8
      {"\xC3\xA4\xFF\xC3\xA4", "\xE4?\xE4"},  // good characters around a bad byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.utf8;
  }
  for (const char* valid : {"", "abc",
                            "Gr\xC3\xB6\xC3\x9F"
                            "e",
                            "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
    EXPECT_TRUE(IsValidUtf8(valid)) << valid;
  }
}

TEST(CodePage, CharactersOutsideWindows1252BecomeOneQuestionMark) {
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC"), "\x80");                           // euro sign
  EXPECT_EQ(Utf8ToAnsi("x\xE4\xB8\xAD"), "x?");                            // CJK character
  EXPECT_EQ(Utf8ToAnsi("\xF0\x9F\x98\x80!"), "?!");                        // emoji, four bytes
  EXPECT_EQ(Utf8ToAnsi("\xC2\x80"), "?");                                  // U+0080 has no byte
  EXPECT_EQ(QStringToAnsi(QString::fromUtf8("\xF0\x9F\x98\x80!")), "?!");  // surrogate pair
  EXPECT_EQ(QStringToAnsi(QString(QChar(0xD800)) + "a"), "?a");            // lone surrogate
  EXPECT_EQ(QStringToAnsi(QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                            "e \xE2\x80\x93")),
            "Gr\xF6\xDF"
            "e \x96");
}

// ---- Case table ----

// The expected case of a byte, taken from Unicode's simple case mapping through Qt,
// kept only where the other case exists in Windows-1252.
char ExpectedCase(unsigned char byte, bool upper) {
  const QChar character = AnsiToQString(std::string(1, static_cast<char>(byte)))[0];
  const QString mapped(upper ? character.toUpper() : character.toLower());
  const std::string ansi = QStringToAnsi(mapped);
  return ansi == "?" ? static_cast<char>(byte) : ansi[0];
}

TEST(CaseTable, AgreesWithUnicodeCaseMappingForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(UpperChar(c), ExpectedCase(b, true)) << b;
    EXPECT_EQ(LowerChar(c), ExpectedCase(b, false)) << b;
  }
}

TEST(CaseTable, UpperAndLowerAreConsistentForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(UpperChar(LowerChar(c)), UpperChar(c)) << b;
    EXPECT_EQ(LowerChar(UpperChar(c)), LowerChar(c)) << b;
    if (UpperChar(c) != c) {
      EXPECT_EQ(LowerChar(UpperChar(c)), c) << b;
    }
  }
}

TEST(CaseTable, GermanAndSpecialLetters) {
  EXPECT_EQ(UpperAnsi("stra\xDF"
                      "e \xE4\xF6\xFC \x9A\x9C\x9E\xFF"),
            "STRA\xDF"
            "E \xC4\xD6\xDC \x8A\x8C\x8E\x9F");
  EXPECT_EQ(LowerAnsi("\xC4\xD6\xDC\x9F ABC"), "\xE4\xF6\xFC\xFF abc");
  for (char unchanged : {'\xDF', '\xB5', '\xF7', '\xD7', '1', '_'}) {
    EXPECT_EQ(UpperChar(unchanged), unchanged);
    EXPECT_EQ(LowerChar(unchanged), unchanged);
  }
}

TEST(CaseTable, UpperAndLowerKeepEmbeddedNul) {
  const std::string text("a\0b", 3);
  EXPECT_EQ(UpperAnsi(text), std::string("A\0B", 3));
}

// ---- Comparison without regard to case ----

TEST(NoCase, ComparesByUpperCasedBytes) {
  struct Case {
    std::string a, b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"\xE4rger", "\xC4RGER", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"b", "A", 1},
      {"ab", "ABC", -1},  // a prefix comes first
      {"_", "a", 1},      // "_" sorts after "A"
      {"z", "\xE4", -1},  // bytes above 0x7F sort after ASCII
      {"stra\xDF"
       "e",
       "STRASSE", 1},  // ß has no capital, so no match with "SS"
  };
  for (const Case& c : cases) {
    const int result = CompareNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0) << c.a << " / " << c.b;
  }
}

// The order of every pair of single characters is the order of their Unicode codes.
TEST(CodePointOrder, AgreesWithUnicodeForEveryPairOfBytes) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string left(1, static_cast<char>(a));
      const std::string right(1, static_cast<char>(b));
      const int expected = AnsiToQString(left).compare(AnsiToQString(right));
      const int sign = (expected > 0) - (expected < 0);
      ASSERT_EQ(CompareByCodePoint(left, right), sign) << a << " " << b;
    }
  }
  EXPECT_LT(CompareByCodePoint("ab", "abc"), 0);
  EXPECT_GT(CompareByCodePoint("b", "abc"), 0);
  EXPECT_EQ(CompareByCodePoint("", ""), 0);
}

TEST(NoCase, MapKeyedByNameFindsAnyCase) {
  std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> names;
  names
      ["Gr\xF6\xDF"
       "e"] = 1;
  names["Zahl"] = 2;
  EXPECT_EQ(NoCaseHash{}("ZAHL"), NoCaseHash{}("zahl"));
  auto found =
      names.find(std::string_view("GR\xD6\xDF"
                                  "E"));
  ASSERT_NE(found, names.end());
  EXPECT_EQ(found->second, 1);
  EXPECT_NE(names.find(std::string_view("zahl")), names.end());
  EXPECT_EQ(names.find(std::string_view("zahlen")), names.end());
}

// ---- Wildcards ----

TEST(TrimBlanks, TakesTheGivenCharactersOffBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"  a b  ", " ", "a b"}, {"a", " ", "a"},         {"   ", " ", ""},
      {"", " ", ""},           {"\ta\t", " ", "\ta\t"}, {" \ta \t", " \t", "a"},
      {"xxaxx", "x", "a"},     {"\t \t", " \t", ""},    {" a", "", " a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << "[" << c.text << "]";
  }
  EXPECT_EQ(TrimBlanks("  x "), "x");
}

TEST(LikeMatch, PatternTable) {
  struct Case {
    std::string text, pattern;
    bool matches;
  };
  const Case cases[] = {
      // literal and "?"
      {"", "", true},
      {"abc", "abc", true},
      {"abc", "ABC", false},  // exact: callers upper-case both sides
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"abcd", "abc", false},
      {"abc", "abcd", false},
      // "*"
      {"", "*", true},
      {"abc", "*", true},
      {"abc", "a*", true},
      {"abc", "*c", true},
      {"abc", "a*c", true},
      {"ac", "a*c", true},
      {"abc", "a*b*c*", true},
      {"abcabd", "*ab?", true},
      {"abcabd", "a*bc", false},
      {"LABEL(1;2)", "LABEL(*)", true},
      {"aXbXc", "*X*X*", true},
      {"aXb", "*X*X*", false},
      {"abc", "**c", true},
      // "#"
      {"A1", "A#", true},
      {"AB", "A#", false},
      {"123", "###", true},
      {"12", "###", false},
      // lists and ranges
      {"b", "[abc]", true},
      {"d", "[abc]", false},
      {"m", "[a-z]", true},
      {"M", "[a-z]", false},
      {"5", "[0-4x]", false},
      {"x", "[0-4x]", true},
      {"-", "[a-]", true},
      {"-", "[-a]", true},
      {"b", "[a-]", false},
      {"\xE4", "[\xE0-\xFE]", true},  // ranges run over byte values
      {"d", "[!abc]", true},
      {"a", "[!abc]", false},
      {"!", "[!]", true},  // nothing excluded: any character
      {"x", "[]", false},  // empty list: no character
      {"[", "[[]", true},  // "[" inside a list is literal
      {"*", "[*]", true},
      {"a", "[*]", false},
      {"?", "[?]", true},
      {"#", "[#]", true},
      {"]", "]", true},
      {"a]", "[a]]", true},
      {"file7.txt", "file[0-9].*", true},
      {"fileX.txt", "file[!0-9].t?t", true},
      // unclosed "[" matches nothing, even where the text ends before it
      {"a[", "a[", false},
      {"ab", "a[b", false},
      {"x", "x*[", false},
      {"", "[", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LikeMatch(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
  }
}

TEST(LikeMatch, ManyStarsOnALongTextFinishWithoutRecursion) {
  const std::string longText(1 << 20, 'a');
  EXPECT_FALSE(LikeMatch(longText, "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(LikeMatch(longText + "b", "*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(LikeMatch(longText, std::string(1000, '*') + "a"));
  EXPECT_TRUE(LikeMatch(longText, "a*?"));
}

// The elements accept, one character each, exactly what LikeMatch accepts.
TEST(LikeElements, EachElementAcceptsWhatTheMatcherDoes) {
  const std::string pattern = "a?#[b-d][!x]**[[]";
  const std::optional<std::vector<LikeElement>> elements = LikeElements(pattern);
  ASSERT_TRUE(elements);
  ASSERT_EQ(elements->size(), 7u);  // the two stars are one
  EXPECT_TRUE((*elements)[5].star);
  const std::vector<std::string> single = {"a", "?", "#", "[b-d]", "[!x]"};
  for (size_t i = 0; i < single.size(); ++i) {
    for (int code = 0; code < 256; ++code) {
      const std::string text(1, static_cast<char>(code));
      EXPECT_EQ((*elements)[i].accepts[code], LikeMatch(text, single[i])) << single[i] << code;
    }
  }
  EXPECT_TRUE((*elements)[6].accepts['[']);
  EXPECT_EQ((*elements)[6].accepts.count(), 1u);
  EXPECT_FALSE(LikeElements("ab[cd"));
  EXPECT_TRUE(LikeElements("")->empty());
}

}  // namespace
}  // namespace qz
