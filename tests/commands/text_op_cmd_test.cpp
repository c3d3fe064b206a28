// The text-operation command: one row per option and per edge case that matters
// (options in stored order, the found offset and length), the steps that fail and
// store nothing, the codings' round trips and bad coded input, the key setting,
// and the wildcard search against a literal reading of its definition.
#include "commands/text_ops/text_op_cmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "commands/text_ops/coding_steps.h"
#include "commands/text_ops/like_search.h"
#include "commands/text_ops/register_text_ops.h"
#include "commands/text_ops/text_search.h"
#include "core/run/dispatch.h"
#include "core/state/sys_state.h"
#include "model/codecs/code.h"
#include "model/codecs/scrambler.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "support/temp_home.h"
#include "support/variable_fixture.h"

namespace qz {
namespace {

using vartest::VariableTest;

// A line of command 7 storing into "Ziel"; each option text is its one-character
// name followed by its value, in the order given (" abc" is the main parameter).
clScriptLine TextLine(const std::vector<std::string>& options) {
  clScriptLine line;
  line.Command = kTextOperationCommand;
  line.SetOption("=", "Ziel");
  for (const std::string& option : options) {
    line.SetOption(option.substr(0, 1), option.substr(1), true);
  }
  return line;
}

class TextOpTest : public VariableTest {
 protected:
  std::string Run(const std::vector<std::string>& options) {
    TextOpCmd(TextLine(options));
    return Vars().GetVar("Ziel");
  }
  // The stored value as it is, surrounding blanks included.
  std::string Stored() { return *Vars().FindVar(VarKey("Ziel")); }
};

struct OptionCase {
  const char* what;
  std::vector<std::string> options;
  std::string expected;
  std::optional<int32_t> offset = std::nullopt;
  std::optional<int32_t> length = std::nullopt;
};

class TextOpOptionTest : public TextOpTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(TextOpOptionTest, StoresTheResultAndTheFoundPosition) {
  const OptionCase& c = GetParam();
  TextOpCmd(TextLine(c.options));
  EXPECT_EQ(Stored(), c.expected) << c.what;
  if (c.offset) {
    EXPECT_EQ(SysState().gEditOffset, *c.offset) << c.what;
  }
  if (c.length) {
    EXPECT_EQ(SysState().gEditLength, *c.length) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, TextOpOptionTest,
    ::testing::Values(
        OptionCase{"the main parameter", {" abc"}, "abc", 0, 3},
        OptionCase{"steps before the source see nothing", {"Da", " abc"}, "abc", 0, 3},
        OptionCase{"unknown options are passed over", {" abc", "Vx", "9"}, "abc"},
        // Search.
        OptionCase{"D then E replaces", {" a-b-A", "Da", "Ex"}, "x-b-x", 1},
        OptionCase{"E before D only searches", {" a-b-a", "Ex", "Da"}, "1", 1},
        OptionCase{"a failed search", {" abc", "Dz"}, "0", 0},
        OptionCase{"B after a failed search", {" abc", "Dz", "B"}, "0", 0},
        OptionCase{"search ignores case", {" xAB", "Dab"}, "2", 2},
        OptionCase{"G searches exactly", {" xAB", "G", "Dab"}, "0", 0},
        OptionCase{"H finds the last", {" abcabc", "H", "Dbc"}, "5", 5},
        OptionCase{"O starts later", {" abcabc", "O3", "Dbc"}, "5", 5},
        OptionCase{"O below 1 is the start", {" abcabc", "O0", "Dbc"}, "2", 2},
        OptionCase{"H with O looks within", {" abcabc", "H", "O4", "Dbc"}, "2", 2},
        OptionCase{"H with O too short", {" abcabc", "H", "O2", "Dbc"}, "0", 0},
        OptionCase{"an empty search finds nothing", {" abc", "D"}, "0", 0},
        // Part numbers.
        OptionCase{"B numbers the part", {" eins;zwei;drei", "T;", "Dzwei", "B"}, "2", 6, 4},
        OptionCase{"B backwards takes the last", {" ab;ab;c", "T;", "H", "Dab", "B"}, "2", 4, 2},
        OptionCase{"B from part O on", {" ab;xab;c", "T;", "O2", "Dab", "B"}, "2", 5, 3},
        OptionCase{"B without a part keeps the result",
                   {" ab;c", "T;", "Dab", "G", "DAB", "P1", "B"},
                   "0",
                   1},
        // Delimiters, offsets, left and right.
        OptionCase{"T without a value is a blank", {" a b", "T", "L"}, "a", 2},
        OptionCase{"T and L", {" a;b", "T;", "L"}, "a", 2},
        OptionCase{"T and R", {" a;b", "T;", "R"}, "b", 3},
        OptionCase{"E then L replaces the left part", {" a;b", "T;", "Ex", "L"}, "x;b", 2},
        OptionCase{"E then R replaces the right part", {" a;b", "T;", "Ex", "R"}, "a;x", 3},
        OptionCase{"L without the delimiter", {" ab", "T;", "L"}, "ab", 0},
        OptionCase{"R without the delimiter", {" ab", "T;", "R"}, "ab", 0},
        OptionCase{"L backwards takes the last delimiter", {" a;b;c", "T;", "H", "L"}, "a;b", 4},
        OptionCase{"L and R do nothing while searching", {" a;b", "Dz", "T;", "L", "R"}, "0"},
        OptionCase{"P empties the delimiter", {" a;b", "T;", "P2", "L"}, "a;", 2},
        OptionCase{"P and R", {" abcdef", "P3", "R"}, "cdef", 3},
        OptionCase{"P counts from the end backwards", {" abcdef", "H", "P2", "L"}, "abcde", 5},
        OptionCase{"P beyond the end", {" abc", "P9", "R"}, "", 4},
        OptionCase{"P below 0", {" abc", "P-3", "L"}, "", 0},
        OptionCase{"E then R at offset 0 keeps the source", {" abc", "Ex", "R"}, "abc", 0},
        // Brackets.
        OptionCase{"J", {" f(x)", "T()", "J"}, "x"},
        OptionCase{"J backwards", {" (a)(b)", "T()", "H", "J"}, "b"},
        OptionCase{"J without a closing bracket", {" f(x", "T()", "J"}, "f(x"},
        OptionCase{"J without two brackets", {" f(x)", "T(", "J"}, "f(x)"},
        // Fields.
        OptionCase{"N 2", {" a;b;c", "T;", "U", "N2"}, "b", 3},
        OptionCase{"N 2 backwards", {" a;b;c", "T;", "U", "H", "N2"}, "b", 3},
        OptionCase{"N 1 backwards", {" a;b;c", "T;", "U", "H", "N1"}, "c", 5},
        OptionCase{"N beyond the last field", {" a;b;c", "T;", "U", "N4"}, ""},
        OptionCase{"N beyond the first field backwards", {" a;b;c", "T;", "U", "H", "N4"}, ""},
        OptionCase{"N 0", {" a;b;c", "T;", "U", "N0"}, ""},
        OptionCase{"N replaces", {" a;b;c", "T;", "U", "Ex", "N3"}, "a;b;x", 5},
        OptionCase{
            "N beyond the last field in replace mode", {" a;b", "T;", "U", "Ex", "N3"}, "a;b"},
        OptionCase{"N without U", {" a;b;c", "T;", "N2"}, "a;b;c"},
        OptionCase{"N without the delimiter in the source", {" abc", "T;", "U", "N1"}, ""},
        OptionCase{"N with a longer delimiter", {" a<>b<>c", "T<>", "U", "N3"}, "c", 7},
        OptionCase{"N of an empty field", {" a;;c", "T;", "U", "N2"}, "", 3},
        OptionCase{"N skips brackets", {" (a;b);c", "T;", "U", "W()", "N2"}, "c", 7},
        OptionCase{"N keeps the bracketed field", {" (a;b);c", "T;", "U", "W()", "N1"}, "(a;b)", 1},
        OptionCase{
            "N skips brackets backwards", {" c;(a;b)", "T;", "U", "W()", "H", "N1"}, "(a;b)", 3},
        OptionCase{"N skips brackets after blanks", {" x; (a;b) ;c", "T;", "U", "W()", "N3"}, "c"},
        OptionCase{
            "N reads an unclosed bracket as text", {" (a);(b;c", "T;", "U", "W()", "N2"}, "(b", 5},
        OptionCase{"N after an unclosed bracket", {" (a);(b;c", "T;", "U", "W()", "N3"}, "c", 8},
        OptionCase{
            "W is dropped without its closing bracket", {" (a;b", "T;", "U", "W()", "N2"}, "b"},
        OptionCase{"N makes a delimiter without letters exact",
                   {" xAB;c", "T;", "U", "N1", "Dab"},
                   "0",
                   0},
        OptionCase{"N keeps ignoring case for a letter delimiter",
                   {" axbXc", "Tx", "U", "N3", "DC"},
                   "5",
                   5},
        // Trimming and cutting.
        OptionCase{"A trims and unquotes", {"  \"x y\" ", "A"}, "x y"},
        OptionCase{"M trims", {"  \"x\" ", "M"}, "\"x\""},
        OptionCase{"X cuts", {" abcdef", "X3"}, "abc", 0, 3},
        OptionCase{"X beyond the length", {" abc", "X9"}, "abc"},
        // Hexadecimal.
        OptionCase{"C", {" AB\xE4", "C"}, "4142E4"},
        OptionCase{"I and C", {" AB", "I-", "C"}, "41-42"},
        OptionCase{"a two-character separator", {" AB", "I, ", "C"}, "41,,42"},
        OptionCase{"K", {" 41-42", "I-", "K"}, "AB"},
        OptionCase{"K ignores the gap characters", {" 41xx42", "I, ", "K"}, "AB"},
        OptionCase{"K of an odd length", {" 414", "K"}, "A"},
        OptionCase{"K of a non-hexadecimal pair", {" ZZ4g41", "K"}, std::string("\0\0A", 3)},
        OptionCase{"K of lower-case digits", {" e4", "K"}, "\xE4"},
        // Functions.
        OptionCase{"F L", {" abc", "FL"}, "3"},
        OptionCase{"F l in lower case", {" abcd", "fx", "Fl"}, "4"},
        OptionCase{"F C counts overlapping", {" aaa", "Daa", "FC"}, "2"},
        OptionCase{"F C from O on", {" abab", "O2", "Dab", "FC"}, "1"},
        OptionCase{"F C without a search text", {" aaa", "FC"}, "aaa"},
        OptionCase{"F S sorts lines", {" b\r\nB\r\na", "FS"}, "B\r\na\r\nb"},
        OptionCase{"F S with a delimiter", {" c;a;b", "T;", "FS"}, "a;b;c"},
        OptionCase{"F S leaves CR LF as the delimiter", {" b\r\na", "FS", "R"}, "a", 4},
        OptionCase{"F N sorts numbers", {" 10;9;100", "T;", "FN"}, "9;10;100"},
        OptionCase{"F V before", {" abc", "Dabd", "FV"}, "-1"},
        OptionCase{"F V equal", {" abc", "Dabc", "FV"}, "0"},
        OptionCase{"F V is exact", {" abc", "DABC", "FV"}, "1"},
        OptionCase{"F D", {" abcd", "Dabed", "FD"}, "3"},
        OptionCase{"F D equal", {" abc", "Dabc", "FD"}, "0"},
        OptionCase{"F D of a prefix", {" ab", "Dabc", "FD"}, "3"},
        OptionCase{"F D of a prefix backwards", {" ab", "H", "Dabc", "FD"}, "3"},
        OptionCase{"F D backwards takes the last difference", {" axcx", "H", "Dbxdx", "FD"}, "3"},
        OptionCase{"F D ignores case", {" abC", "DABd", "FD"}, "3"},
        OptionCase{"F 3 is the signed CRC-32", {" 123456789", "F3"}, "-873187034"},
        OptionCase{"F 6", {" Hallo", "F6"}, "SGFsbG8="},
        OptionCase{"F 4", {" SGFsbG8=", "F4"}, "Hallo"},
        OptionCase{"F with another letter", {" abc", "F!"}, "abc"},
        // Wildcards.
        OptionCase{"Q finds a pattern", {" abc", "Q", "Dc"}, "3", 3},
        OptionCase{"Q with a character class", {" ab1c2", "Q", "Dc#"}, "4", 4},
        OptionCase{"Q ignores case", {" xxABC", "Q", "Da?c"}, "3", 3},
        OptionCase{"Q with G", {" xxABC", "G", "Q", "Da?c"}, "0", 0},
        OptionCase{"Q finds the match that ends first", {" a1b2b", "Q", "Da*b"}, "1", 1},
        OptionCase{"Q backwards", {" ab-ab-ab", "H", "Q", "Da?"}, "7", 7},
        OptionCase{"Q with an unclosed list", {" a[b", "Q", "D[b"}, "0", 0}));

TEST_F(TextOpTest, TheStepsThatFailStoreNothing) {
  const std::vector<std::vector<std::string>> failing = {
      {" abc", "R"},                             // R at offset 0 without a delimiter
      {" abc", "X-1"},                           // a negative cut
      {" a)(;b)", "T;", "U", "W()", "H", "N1"},  // a closing bracket without an opening one
      {" abc", "O1e20"},                         // a number beyond 32 bits
      {" HE", "FU"},                             // too short for a compressed text
  };
  for (const std::vector<std::string>& options : failing) {
    Vars().SetVar("Ziel", "vorher");
    EXPECT_THROW(TextOpCmd(TextLine(options)), ScriptFault) << options.front() << options.back();
    EXPECT_EQ(Vars().GetVar("Ziel"), "vorher") << options.back();
  }
}

TEST_F(TextOpTest, OptionValuesAreExpandedBeforeTheirStep) {
  Vars().SetVar("Text", "eins;zwei");
  Vars().SetVar("Trenner", ";");
  Vars().SetVar("Name", "Ziel");
  clScriptLine line = TextLine({" [Text]", "T[Trenner]", "R"});
  line.SetOption("=", "[Name]");
  TextOpCmd(line);
  EXPECT_EQ(Vars().GetVar("Ziel"), "zwei");
}

TEST_F(TextOpTest, TheFoundPositionIsZeroedAtEveryStart) {
  Run({" abc", "Dc"});
  EXPECT_EQ(SysState().gEditOffset, 3);
  Run({" abcdef"});
  EXPECT_EQ(SysState().gEditOffset, 0);
  EXPECT_EQ(SysState().gEditLength, 6);
}

TEST_F(TextOpTest, TheCommandTableRunsIt) {
  RegisterTextOps();
  clScriptLine line = TextLine({" abc", "FL"});
  Dispatch().commands[kTextOperationCommand](line);
  EXPECT_EQ(Vars().GetVar("Ziel"), "3");
}

TEST(InterleaveKey, ReadsTheKeyAlternatelyFromBothEnds) {
  EXPECT_EQ(InterleaveKey(""), "");
  EXPECT_EQ(InterleaveKey("a"), "a");
  EXPECT_EQ(InterleaveKey("ab"), "baab");
  EXPECT_EQ(InterleaveKey("abc"), "cabb");
  EXPECT_EQ(InterleaveKey("abcd"), "dacbbc");
  EXPECT_EQ(InterleaveKey("abcde"), "eadbccbd");    // 3.5 rounds to 4
  EXPECT_EQ(InterleaveKey("abcdefg"), "gafbecdd");  // 4.5 rounds to 4
}

// Every coding comes back to the source with the same key, in both key forms,
// and the coded text is not the source.
TEST_F(TextOpTest, CodingsRoundTrip) {
  const std::string source = "Gr\xFC\xDF Gott, Welt! \x80 1234567890 abcabcabcabcabc";
  struct Coding {
    std::vector<std::string> encode;
    std::vector<std::string> decode;
  };
  const std::vector<Coding> codings = {
      {{"F6"}, {"F4"}},
      {{"FZ"}, {"FU"}},
      {{"Sgeheim", "FY"}, {"Sgeheim", "FP"}},
      {{"S{{geheim}}", "FY"}, {"S{{geheim}}", "FP"}},
      {{"FY"}, {"FP"}},
  };
  for (const Coding& coding : codings) {
    std::vector<std::string> encode = {" " + source};
    encode.insert(encode.end(), coding.encode.begin(), coding.encode.end());
    TextOpCmd(TextLine(encode));
    const std::string coded = Stored();
    EXPECT_NE(coded, source) << coding.encode.back();
    Vars().SetVar("Kodiert", coded);
    std::vector<std::string> decode = {" [Kodiert]"};
    decode.insert(decode.end(), coding.decode.begin(), coding.decode.end());
    TextOpCmd(TextLine(decode));
    EXPECT_EQ(Stored(), source) << coding.decode.back();
  }
  // The scrambler works on the result, in one line.
  EXPECT_EQ(Run({" " + source, "Sgeheim", "Y", "Z"}), source);
  EXPECT_NE(Run({" " + source, "Sgeheim", "Y"}), source);
}

TEST_F(TextOpTest, TheTwoKeyFormsAreDifferentKeys) {
  const std::string interleaved = Run({" Klartext", "Sgeheim", "FY"});
  const std::string literal = Run({" Klartext", "S{{geheim}}", "FY"});
  const std::string prepared = Run({" Klartext", "S{{" + InterleaveKey("geheim") + "}}", "FY"});
  EXPECT_NE(interleaved, literal);
  EXPECT_EQ(interleaved, prepared);
}

TEST_F(TextOpTest, AWrongKeyGivesAnotherTextOfTheSameLength) {
  Vars().SetVar("Geheim", Run({" Klartext", "Srichtig", "FY"}));
  const std::string wrong = Run({" [Geheim]", "Sfalsch", "FP"});
  EXPECT_EQ(wrong.size(), std::string("Klartext").size());
  EXPECT_NE(wrong, "Klartext");
  EXPECT_EQ(Run({" [Geheim]", "Srichtig", "FP"}), "Klartext");
}

// The key that follows every user key is a setting whose default is the built-in
// text: texts made under the default decrypt only under it, and another
// installation key changes the codes.
TEST_F(TextOpTest, TheInstallationKeyFollowsTheUserKey) {
  test::TempHome home;
  const std::string builtIn = "r bvlam8w\xE4k!";
  std::string scrambled = "Klartext";
  ScrambleLine(scrambled, true, false, "a" + builtIn, true);
  const std::vector<std::string> encrypt = {" Klartext", "Sa", "FY"};
  const std::vector<std::string> scramble = {" Klartext", "Sa", "Y"};
  {
    test::EnvScope unset("QUAZOR_TEXT_KEY", "");
    EXPECT_EQ(Run(encrypt), gCode().EncryptString("Klartext", "a" + builtIn));
    EXPECT_EQ(Run(scramble), scrambled);
  }
  {
    test::EnvScope other("QUAZOR_TEXT_KEY", "anders");
    EXPECT_EQ(Run(encrypt), gCode().EncryptString("Klartext", "aanders"));
    EXPECT_NE(Run(scramble), scrambled);
  }
}

// A compressed text cut inside its header or code table ends the command without
// storing; one cut inside its data decodes as far as the data go.
TEST_F(TextOpTest, CorruptedCompressedTexts) {
  const std::string source = std::string(200, 'a') + "bcd";
  const std::string packed = Run({" " + source, "FZ"});
  ASSERT_TRUE(packed.starts_with("HE3\r"));
  for (size_t keep : {size_t{4}, size_t{6}, size_t{12}, size_t{16}}) {
    Vars().SetVar("Kaputt", packed.substr(0, keep));
    Vars().SetVar("Ziel", "vorher");
    EXPECT_THROW(TextOpCmd(TextLine({" [Kaputt]", "FU"})), ScriptFault) << keep;
    EXPECT_EQ(Vars().GetVar("Ziel"), "vorher");
  }
  Vars().SetVar("Kaputt", packed.substr(0, packed.size() - 4));
  const std::string partial = Run({" [Kaputt]", "FU"});
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), source.size());
  EXPECT_TRUE(source.starts_with(partial));
}

TEST_F(TextOpTest, AWildcardSearchOverTenMegabytes) {
  std::string source(10 * 1024 * 1024, 'a');
  source.replace(source.size() - 10, 4, "xy1z");
  Vars().SetVar("Gross", source);
  EXPECT_EQ(Run({" [Gross]", "Q", "Dx*#z"}), std::to_string(source.size() - 9));
  EXPECT_EQ(Run({" [Gross]", "Q", "Da*b"}), "0");
  EXPECT_EQ(Run({" [Gross]", "H", "Q", "Da?x"}), std::to_string(source.size() - 11));
}

// LikeSearchPos as its definition reads, by trying pieces: the reference the fast
// search must agree with.
int32_t LiteralLikeSearchPos(const std::string& text, const std::string& pattern, int32_t start,
                             bool backwards) {
  const std::string wrapped = "*" + pattern + "*";
  const auto piece = [&](int32_t from, int32_t to) {
    return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
  };
  const auto length = static_cast<int32_t>(text.size());
  if (backwards) {
    if (start < 0) start = length;
    start = std::min(start, length);
    for (int32_t s = start; s >= 1; --s) {
      if (LikeMatch(piece(s, start), wrapped)) return s;
    }
    return 0;
  }
  if (start < 1) start = 1;
  for (int32_t e = start; e <= length; ++e) {
    if (!LikeMatch(piece(start, e), wrapped)) continue;
    for (int32_t s = e; s >= 1; --s) {
      if (LikeMatch(piece(s, e), wrapped)) return s;
    }
  }
  return 0;
}

TEST(LikeSearchPos, AgreesWithItsDefinition) {
  const std::vector<std::string> atoms = {"a", "b", "1", "?", "*", "#", "[ab]", "[!a]", "[0-9]"};
  std::mt19937 random(20261214);
  const auto pick = [&](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (size_t i = pick(12); i > 0; --i) text += "ab1"[pick(3)];
    std::string pattern;
    for (size_t i = pick(4) + 1; i > 0; --i) pattern += atoms[pick(atoms.size())];
    const auto start = static_cast<int32_t>(pick(text.size() + 3)) - 1;
    for (bool backwards : {false, true}) {
      EXPECT_EQ(LikeSearchPos(text, pattern, start, backwards),
                LiteralLikeSearchPos(text, pattern, start, backwards))
          << "text " << text << " pattern " << pattern << " start " << start << " backwards "
          << backwards;
    }
  }
}

// Ignoring case, the search reads each character as its upper case: it finds
// what the exact search finds in the upper-cased text, umlauts included.
TEST(LikeSearchPos, IgnoringCaseFindsWhatTheUpperCasedTextHolds) {
  const std::string letters = "aAbB\xE4\xC4\xFF" "1";
  const std::vector<std::string> atoms = {"a", "B",    "\xE4", "?",        "*",
                                          "#", "[ab]", "[!A]", "[a-\xE4]", "\xC4"};
  std::mt19937 random(20261215);
  const auto pick = [&](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (size_t i = pick(12); i > 0; --i) text += letters[pick(letters.size())];
    std::string pattern;
    for (size_t i = pick(4) + 1; i > 0; --i) pattern += atoms[pick(atoms.size())];
    const auto start = static_cast<int32_t>(pick(text.size() + 3)) - 1;
    for (bool backwards : {false, true}) {
      EXPECT_EQ(LikeSearchPos(text, UpperAnsi(pattern), start, backwards, true),
                LikeSearchPos(UpperAnsi(text), UpperAnsi(pattern), start, backwards))
          << "text " << text << " pattern " << pattern << " start " << start << " backwards "
          << backwards;
    }
  }
  EXPECT_EQ(LikeSearchPos("xx\xE4" "b", "\xC4" "B", 1, false, true), 3);
  EXPECT_EQ(LikeSearchPos("xx\xE4" "b", "\xC4" "B", 1, false), 0);
}

TEST(LikeSearchPos, LongPatternsSpanSeveralWords) {
  const std::string text =
      std::string(100, 'x') + std::string(70, 'a') + "b" + std::string(30, 'x');
  const std::string pattern = std::string(70, '?') + "b";
  EXPECT_EQ(LikeSearchPos(text, pattern, 1, false), 101);
  EXPECT_EQ(LikeSearchPos(text, "*" + std::string(69, 'a') + "*b", 1, false), 171 - 69);
  EXPECT_EQ(LikeSearchPos(text, pattern, -1, true), 101);
  EXPECT_EQ(LikeSearchPos(text, "*" + std::string(text.size() + 1, '?'), 1, false), 0);
  EXPECT_EQ(LikeSearchPos(text, std::string(text.size(), '?'), 1, false), 1);
  EXPECT_EQ(LikeSearchPos(text, std::string(text.size(), '?'), 2, false), 0);
}

TEST(TextSearch, FindsPlainTextBothWays) {
  EXPECT_EQ(TextSearch("abcABC", "abc", 2, 1, false, false), 4);
  EXPECT_EQ(TextSearch("abcABC", "abc", 2, 0, false, false), 0);
  EXPECT_EQ(TextSearch("abcABC", "ABC", -1, 1, true, false), 4);
  EXPECT_EQ(TextSearch("abcABC", "ABC", 5, 1, true, false), 1);
  EXPECT_EQ(TextSearch("abc", "abc", 99, 1, true, false), 1);
  EXPECT_EQ(TextSearch("abc", "c", 9, 1, false, false), 0);
  EXPECT_EQ(TextSearch("", "", -1, 1, false, true), 0);
}

}  // namespace
}  // namespace qz
