#include "model/text/splitters.h"

#include <gtest/gtest.h>

#include "platform/fault.h"

namespace qz {
namespace {

// One row: input text, separator, keepSpaces, and the two results expected.
struct SplitCase {
  std::string text;
  std::string separator;
  bool keepSpaces;
  std::string wantText;
  std::string wantOther;
};

using SplitFn = void (*)(std::string&, std::string&, std::string_view, bool);

void ExpectSplits(SplitFn split, const std::vector<SplitCase>& cases) {
  for (const SplitCase& c : cases) {
    std::string text = c.text;
    std::string other = "stale";
    split(text, other, c.separator, c.keepSpaces);
    EXPECT_EQ(text, c.wantText) << "text [" << c.text << "] at [" << c.separator << "]";
    EXPECT_EQ(other, c.wantOther) << "text [" << c.text << "] at [" << c.separator << "]";
  }
}

TEST(SplitFirst, KeepsTheHeadAndGivesTheRest) {
  ExpectSplits(SplitFirst, {
                               {"a = b", "=", false, "a", "b"},
                               {"a = b", "=", true, "a ", " b"},
                               {"  abc  ", "=", false, "abc", ""},
                               {"  abc  ", "=", true, "  abc  ", ""},
                               {"a\r\nb\r\nc", "\r\n", false, "a", "b\r\nc"},
                               {"x\"a;b\";c", ";", false, "x\"a", "b\";c"},
                               {"", ";", false, "", ""},
                               {";", ";", false, "", ""},
                               {"a;b", "", false, "a;b", ""},
                               {"\ta ; b\t", ";", false, "\ta", "b\t"},
                           });
}

TEST(SplitFirstQuoted, IgnoresSeparatorsInsideQuotes) {
  ExpectSplits(SplitFirstQuoted,
               {
                   {"eins;\"zwei;drei\";vier", ";", false, "eins", "\"zwei;drei\";vier"},
                   {"\"zwei;drei\";vier", ";", false, "\"zwei;drei\"", "vier"},
                   {"a\"b;c", ";", false, "a\"b;c", ""},
                   {"\"a;b\"", ";", true, "\"a;b\"", ""},
                   {" a ; b ", ";", true, " a ", " b "},
                   {"\"x\"\r\ny", "\r\n", false, "\"x\"", "y"},
                   {"a\"\r\n\"b\r\nc", "\r\n", false, "a\"\r\n\"b", "c"},
                   {"", ",", false, "", ""},
               });
}

TEST(TakeHead, GivesTheHeadAndKeepsTheRest) {
  ExpectSplits(TakeHead, {
                             {"a = b", "=", false, "b", "a"},
                             {"a = b", "=", true, " b", "a "},
                             {" ab ", "=", false, "ab", ""},
                             {"a==b", "==", false, "b", "a"},
                             {"", "=", false, "", ""},
                         });
}

TEST(TakeHeadQuoted, TakesTheHeadOutsideQuotesAndOptionallyUnquotes) {
  struct Case {
    std::string text;
    bool keepSpaces;
    bool stripQuotes;
    bool wantFound;
    std::string wantText;
    std::string wantHead;
  };
  const std::vector<Case> cases = {
      {"\"a,b\" , \"c\"", false, false, true, "\"c\"", "\"a,b\""},
      {"\"a,b\" , \"c\"", false, true, true, "c", "a,b"},
      {"\"a,b\" , \"c\"", true, true, true, " \"c\"", "\"a,b\" "},
      {" \"only\" ", false, true, false, "only", ""},
      {"\"unclosed,x", false, false, false, "\"unclosed,x", ""},
      {"", false, true, false, "", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::string head = "stale";
    EXPECT_EQ(TakeHeadQuoted(text, head, ',', c.keepSpaces, c.stripQuotes), c.wantFound) << c.text;
    EXPECT_EQ(text, c.wantText) << c.text;
    EXPECT_EQ(head, c.wantHead) << c.text;
  }
}

TEST(TakeHeadQuoted, TextsBeyond16BitPositionsOverflowAndStayUnchanged) {
  std::string text = "a," + std::string(32766, 'x');
  std::string head = "h";
  try {
    TakeHeadQuoted(text, head, ',');
    FAIL() << "no fault raised";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kOverflow);
  }
  EXPECT_EQ(text.size(), 32768u);
  EXPECT_EQ(head, "h");

  text.pop_back();  // 32767 characters still work
  EXPECT_TRUE(TakeHeadQuoted(text, head, ','));
  EXPECT_EQ(head, "a");
}

TEST(SplitAtBarAndAssignment, AreFixedSeparatorForms) {
  std::string text = " links | rechts ";
  std::string rest;
  SplitAtBar(text, rest);
  EXPECT_EQ(text, "links");
  EXPECT_EQ(rest, "rechts");

  std::string value = " Name = Wert=2 ";
  std::string name;
  SplitAssignment(value, name);
  EXPECT_EQ(name, " Name ");
  EXPECT_EQ(value, " Wert=2 ");

  value = "ohne";
  SplitAssignment(value, name);
  EXPECT_EQ(name, "ohne");
  EXPECT_EQ(value, "");
}

TEST(SplitParams, ChoosesTheSeparatorAndCutsUpToFourParts) {
  struct Case {
    std::string text;
    bool keepRaw;
    bool firstWins;
    std::string preset3, preset4;
    std::vector<std::string> want;  // part1..part4
  };
  const std::vector<Case> cases = {
      {"1;2,5;3", false, false, "", "", {"1", "2,5", "3", ""}},
      {"1;2,5", false, false, "", "", {"1;2", "5", "", ""}},
      {"1;2,5", false, true, "", "", {"1", "2,5", "", ""}},
      {"1,2;5", false, true, "", "", {"1", "2;5", "", ""}},
      {"a;b", false, false, "", "", {"a", "b", "", ""}},
      {"ohne", false, false, "x", "keep", {"ohne", "", "", "keep"}},
      {" \"a\" , \"b,c\" , d , e , f", false, false, "", "", {"a", "b,c", "d", "e , f"}},
      {" \"a\" , b ", true, false, "", "", {" \"a\" ", " b ", "", ""}},
      {"a,b,c,d", false, false, "~~", "keep", {"a", "b,c,d", "~~", "keep"}},
      {"a,b,c,d", false, false, "", "~~", {"a", "b", "c,d", "~~"}},
      {"\"x,y\"", false, false, "", "", {"x,y", "", "", ""}},
      {"", false, false, "", "p4", {"", "", "", "p4"}},
  };
  for (const Case& c : cases) {
    std::string p1 = "stale", p2 = "stale", p3 = c.preset3, p4 = c.preset4;
    SplitParams(c.text, p1, p2, p3, p4, c.keepRaw, c.firstWins);
    EXPECT_EQ((std::vector<std::string>{p1, p2, p3, p4}), c.want) << "[" << c.text << "]";
  }
}

TEST(SplitList, CutsAtCrLfThenSemicolonThenComma) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"\"a;b\" x\r\nzwei", {"\"a;b\" x", "zwei"}},
      {"a;b;", {"a", "b"}},
      {"a;;b", {"a", "", "b"}},
      {"a,b;c", {"a,b", "c"}},
      {" a , b ", {" a ", " b "}},
      {"", {""}},
      {"a\r\n", {"a"}},
      {"\"unclosed;x", {"\"unclosed;x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitList(c.text), c.want) << "[" << c.text << "]";
}

std::string NumberedList(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? ";" : "") + std::to_string(i);
  return text;
}

TEST(SplitList, StopsAfterAThousandItemsWithOneEmptyElement) {
  const std::vector<std::string> full = SplitList(NumberedList(1000));
  ASSERT_EQ(full.size(), 1000u);
  EXPECT_EQ(full.back(), "999");

  const std::vector<std::string> longer = SplitList(NumberedList(1500));
  ASSERT_EQ(longer.size(), 1001u);
  EXPECT_EQ(longer[999], "999");
  EXPECT_EQ(longer[1000], "");
}

TEST(TakeParenArg, TakesTheParenthesisedPart) {
  struct Case {
    std::string text;
    bool keepTailOnly, lastParen, splitAtSpace;
    int16_t startPos;
    std::string wantResult, wantText;
  };
  const std::vector<Case> cases = {
      {"f(a)b", false, false, false, 1, "a", "fb"},
      {"f(a)b", true, false, false, 1, "a", "b"},
      {"f(g(x))+1", false, false, false, 1, "g(x", "f)+1"},
      {"f(g(x))+1", false, true, false, 1, "g(x)", "f+1"},
      {"f(a) g(b)", false, false, false, 5, "b", "f(a) g"},
      {"f(a)", false, false, false, 0, "a", "f"},
      {"f(a)", false, false, false, -3, "a", "f"},
      {"f(a)", false, false, false, 9, "", "f(a)"},
      {"ohne", false, false, false, 1, "", "ohne"},
      {"f(offen", false, false, false, 1, "", "f(offen"},
      {"a)b(c", false, false, false, 1, "", "a)b(c"},
      {"cmd arg(1)", false, false, true, 1, "arg(1)", "cmd"},
      {"f(a b)", false, false, true, 1, "a b", "f"},
      {"cmd arg", false, false, true, 1, "", "cmd arg"},
      {"", false, false, false, 1, "", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(TakeParenArg(text, c.keepTailOnly, c.lastParen, c.splitAtSpace, c.startPos),
              c.wantResult)
        << c.text;
    EXPECT_EQ(text, c.wantText) << c.text;
  }
}

TEST(TakeParenArg, LastParenBeforeTheOpeningOneIsAnInvalidArgument) {
  std::string text = "a)b(c";
  try {
    TakeParenArg(text, false, true);
    FAIL() << "no fault raised";
  } catch (const ScriptFault& fault) {
    EXPECT_EQ(fault.Number(), err::kIllegalCall);
  }
  EXPECT_EQ(text, "a)b(c");
}

TEST(CutParens, CutsTheFirstPairOrChangesNothing) {
  std::string text = "vor(innen)nach(x)";
  std::string inner = "stale";
  CutParens(text, inner);
  EXPECT_EQ(inner, "innen");
  EXPECT_EQ(text, "vornach(x)");

  text = "ohne(";
  inner = "stale";
  CutParens(text, inner);
  EXPECT_EQ(text, "ohne(");
  EXPECT_EQ(inner, "stale");

  text = "a)b(c";
  EXPECT_THROW(CutParens(text, inner), ScriptFault);
  EXPECT_EQ(text, "a)b(c");
  EXPECT_EQ(inner, "stale");

  text = std::string(32767, ' ') + "(x)";  // the "(" stands beyond a 16-bit position
  EXPECT_THROW(CutParens(text, inner), ScriptFault);
  EXPECT_EQ(inner, "stale");
}

TEST(StripQuotes, RemovesOneEnclosingPair) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"a\"", "a"}, {"\"\"", ""},         {"\"", "\""}, {"\"\"x\"\"", "\"x\""},
      {"\"a", "\"a"}, {" \"a\"", " \"a\""}, {"", ""},     {"abc", "abc"},
  };
  for (const auto& [in, want] : cases) {
    std::string text = in;
    EXPECT_EQ(StripQuotes(text), want) << in;
    EXPECT_EQ(text, want) << in;
  }
}

TEST(SplitPath, SplitsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    std::string path, wantName, wantFolder;
  };
  const std::vector<Case> cases = {
      {"C:\\dir\\file.txt", "file.txt", "C:\\dir\\"},
      {"A:file", "file", "A:"},
      {"/home/anna/brief.txt", "brief.txt", "/home/anna/"},
      {"a/b\\c", "c", "a/b\\"},
      {"a\\b/c", "c", "a\\b/"},
      {"name", "name", ""},
      {"ordner/", "", "ordner/"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    std::string folder = "stale";
    SplitPath(path, folder);
    EXPECT_EQ(path, c.wantName) << c.path;
    EXPECT_EQ(folder, c.wantFolder) << c.path;
  }
}

TEST(GetFileExt, TakesTheTextAfterTheNamesLastDot) {
  EXPECT_EQ(GetFileExt("C:\\dir\\file.tar.gz"), "gz");
  EXPECT_EQ(GetFileExt("/home/a.b/datei"), "");
  EXPECT_EQ(GetFileExt("name."), "");
  EXPECT_EQ(GetFileExt(".profile"), "profile");
  EXPECT_EQ(GetFileExt(""), "");
}

TEST(ReplaceText, ReplacesEveryOccurrenceOnce) {
  struct Case {
    std::string text, find, replacement;
    int32_t mode;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"aXbXc", "X", "--", 0, "a--b--c"},
      {"aXbxc", "x", "-", 0, "aXb-c"},
      {"aXbxc", "x", "-", 1, "a-b-c"},
      {"\xC4rger \xE4rger", "\xE4rger", "Freude", 1, "Freude Freude"},
      {"aaa", "a", "aa", 0, "aaaaaa"},
      {"aaaa", "aa", "b", 0, "bb"},
      {"abc", "", "x", 0, "abc"},
      {"", "a", "x", 0, ""},
      {"abc", "abc", "", 0, ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceText(text, c.find, c.replacement, c.mode);
    EXPECT_EQ(text, c.want) << c.text << " / " << c.find;
  }
}

TEST(PathEnds, AddAndRemoveOneSeparator) {
  const std::vector<std::pair<std::string, std::string>> added = {
      {"C:", "C:/"}, {"/tmp", "/tmp/"}, {"a\\", "a\\"}, {"a/", "a/"}, {"", ""}};
  for (const auto& [in, want] : added) {
    std::string path = in;
    EXPECT_EQ(AddBackslash(path), want) << in;
    EXPECT_EQ(path, want) << in;
  }
  const std::vector<std::pair<std::string, std::string>> asWritten = {{"C:\\Daten", "C:\\Daten\\"},
                                                                      {"/tmp/x", "/tmp/x/"},
                                                                      {"C:\\a/b", "C:\\a/b/"},
                                                                      {"C:", "C:/"},
                                                                      {"x\\", "x\\"},
                                                                      {"", ""}};
  for (const auto& [in, want] : asWritten) {
    std::string path = in;
    EXPECT_EQ(AddSeparatorAsWritten(path), want) << in;
  }
  std::string path = "a//";
  RemoveBackslash(path);
  EXPECT_EQ(path, "a/");
  path = "a\\";
  RemoveBackslash(path);
  EXPECT_EQ(path, "a");
  path = "";
  RemoveBackslash(path);
  EXPECT_EQ(path, "");
}

TEST(LineEnds, TrailingCrLfAndNul) {
  std::string text = "a\r\n\r\n";
  RemoveTrailingCrLf(text);
  EXPECT_EQ(text, "a\r\n");
  text = "a\n";
  RemoveTrailingCrLf(text);
  EXPECT_EQ(text, "a\n");

  EXPECT_EQ(TrimNull(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(TrimNull("abc"), "abc");
  EXPECT_EQ(TrimNull(std::string("\0x", 2)), "");
  EXPECT_EQ(TrimNull(""), "");
}

}  // namespace
}  // namespace qz
