// Splitting and typing of library-call texts, and the merge of a signature with
// the actual arguments of its call.
#include "extensions/dll_calls/dll_arguments.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/text/number.h"

namespace qz {
namespace {

class DllArguments : public ::testing::Test {
 protected:
  DllArguments() { SetDefaultLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~DllArguments() override { SetDefaultLocale(previous_); }

 private:
  QLocale previous_;
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

struct NamedValue {
  std::string name;
  std::string value;
};

std::vector<NamedValue> Entries(const std::vector<DllArgument>& args) {
  std::vector<NamedValue> entries;
  for (const DllArgument& arg : args) entries.push_back({arg.Name, arg.Value});
  return entries;
}

bool operator==(const NamedValue& a, const NamedValue& b) {
  return a.name == b.name && a.value == b.value;
}

void PrintTo(const NamedValue& entry, std::ostream* out) {
  *out << entry.name << "=[" << entry.value << "]";
}

TEST_F(DllArguments, CallTextsSplitIntoNamedPieces) {
  struct Case {
    std::string text;
    std::vector<NamedValue> entries;
    size_t count;
  };
  const std::vector<Case> cases = {
      {"", {}, 0},
      {"   ", {}, 0},
      {"libc.so.6", {{"?", "libc.so.6"}}, 0},
      {"libc.so.6;abs", {{"?", "libc.so.6"}, {"?", "abs"}}, 0},
      {" libc.so.6 ; abs ; -7 ", {{"?", "libc.so.6"}, {"?", "abs"}, {"?", "-7"}}, 1},
      // A quote before the first ";" keeps the ";" inside the quotes in the piece.
      {"l;strlen;\"abc;def\"", {{"?", "l"}, {"?", "strlen"}, {"?", "\"abc;def\""}}, 1},
      {"\"a;b\";f", {{"?", "\"a;b\""}, {"?", "f"}}, 0},
      // An unbalanced quote takes the rest as one piece.
      {"l;f;\"abc;def", {{"?", "l"}, {"?", "f"}, {"?", "\"abc;def"}}, 1},
      // "=" outside quotes names the receiving variable; the value is not trimmed.
      {"l;f; T = 260$", {{"?", "l"}, {"?", "f"}, {"T", " 260$"}}, 1},
      {"l;f;A=\"x=y\"", {{"?", "l"}, {"?", "f"}, {"A", "\"x=y\""}}, 1},
      {"l;f;\"x=y\"", {{"?", "l"}, {"?", "f"}, {"?", "\"x=y\""}}, 1},
      {"l;f;=5", {{"?", "l"}, {"?", "f"}, {"", "5"}}, 1},
      // Empty pieces inside count; a trailing ";" makes none.
      {"l;f;1;;2;", {{"?", "l"}, {"?", "f"}, {"?", "1"}, {"?", ""}, {"?", "2"}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<DllArgument> args = ParseDllArgs(c.text);
    EXPECT_EQ(Entries(args), c.entries);
    EXPECT_EQ(DllArgumentCount(args), c.count);
  }
}

TEST_F(DllArguments, AtMostAHundredPiecesAreTaken) {
  std::string text = "l;f";
  for (int i = 1; i <= 118; ++i) text += ";" + std::to_string(i);
  const std::vector<DllArgument> args = ParseDllArgs(text);
  ASSERT_EQ(args.size(), kMaxDllPieces);
  EXPECT_EQ(DllArgumentCount(args), 98u);
  EXPECT_EQ(args.back().Value, "98");
}

struct TypeCase {
  std::string value;
  bool typed;
  DllKind kind;
  int64_t number;  // the typed number, or the buffer length
  std::string text;
};

int64_t NumberOf(const DllArgument& arg) {
  switch (arg.Kind) {
    case DllKind::kInt16:
      return arg.IntValue;
    case DllKind::kInt32:
      return arg.LongValue;
    case DllKind::kByte:
      return arg.ByteValue;
    case DllKind::kBuffer:
      return arg.BufLen;
    default:
      return 0;
  }
}

TEST_F(DllArguments, EveryFormHasItsKindAndRange) {
  const std::vector<TypeCase> cases = {
      {"\"abc\"", true, DllKind::kText, 0, "abc"},
      {" \"a b\" ", true, DllKind::kText, 0, "a b"},
      {"\"", true, DllKind::kText, 0, ""},
      {"\"abc", true, DllKind::kText, 0, "ab"},
      {"\"\xE4\xF6\xFC\"", true, DllKind::kText, 0, "\xE4\xF6\xFC"},
      {"260$", true, DllKind::kBuffer, 260, std::string(260, '\0')},
      {"0$", true, DllKind::kBuffer, 0, ""},
      {"$", true, DllKind::kBuffer, 0, ""},
      {"70000$", false, DllKind::kBuffer, 0, ""},
      {"-1$", false, DllKind::kBuffer, 0, ""},
      {"-5%", true, DllKind::kInt16, -5, ""},
      {"2.5%", true, DllKind::kInt16, 2, ""},
      {"3.5%", true, DllKind::kInt16, 4, ""},
      {"32767%", true, DllKind::kInt16, 32767, ""},
      {"-32768%", true, DllKind::kInt16, -32768, ""},
      {"32768%", false, DllKind::kInt16, 0, ""},
      {"70000%", false, DllKind::kInt16, 0, ""},
      {"200!", true, DllKind::kByte, 200, ""},
      {"255!", true, DllKind::kByte, 255, ""},
      {"0.5!", true, DllKind::kByte, 0, ""},
      {"300!", false, DllKind::kByte, 0, ""},
      {"-1!", false, DllKind::kByte, 0, ""},
      {"abc?", true, DllKind::kLateText, 0, "abc"},
      {"-7", true, DllKind::kInt32, -7, ""},
      {"2.5", true, DllKind::kInt32, 2, ""},
      {"3.5", true, DllKind::kInt32, 4, ""},
      {"-2.5", true, DllKind::kInt32, -2, ""},
      {"3*4", true, DllKind::kInt32, 12, ""},
      {"-9&", true, DllKind::kInt32, -9, ""},
      {"&HFF", true, DllKind::kInt32, 255, ""},
      {"2147483647", true, DllKind::kInt32, 2147483647, ""},
      {"2147483648", false, DllKind::kInt32, 0, ""},
      {"1e12", false, DllKind::kInt32, 0, ""},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<DllArgument> args = ParseDllArgs("l;f;" + c.value);
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(DllKindOfForm(args[2].Value), c.kind);
    ASSERT_EQ(TypeDllArgs(args), c.typed);
    if (!c.typed) continue;
    EXPECT_EQ(args[2].Kind, c.kind);
    EXPECT_EQ(NumberOf(args[2]), c.number);
    if (c.kind == DllKind::kText || c.kind == DllKind::kLateText || c.kind == DllKind::kBuffer) {
      EXPECT_EQ(args[2].Value, c.text);
    }
  }
}

TEST_F(DllArguments, OneValueOutOfRangeAbandonsTheWholeCall) {
  std::vector<DllArgument> args = ParseDllArgs("l;f;1;300!;3");
  EXPECT_FALSE(TypeDllArgs(args));
}

TEST_F(DllArguments, PlainNumbersAreRecognised) {
  struct Case {
    std::string text;
    bool number;
  };
  const std::vector<Case> cases = {
      {"5", true},     {" -5 ", true}, {"+1.5", true}, {"1,5", true},    {".5", true},
      {"5.", true},    {"1e3", true},  {"1E-3", true}, {"", false},      {"-", false},
      {"1e", false},   {"a", false},   {"5%", false},  {"1.2.3", false}, {"\"5\"", false},
      {"&H10", false}, {"1 2", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainNumber(c.text), c.number) << c.text;
}

struct MergeCase {
  std::string signature;
  std::string argText;
  bool typed;
  std::vector<NamedValue> arguments;  // name and value of entries 2 onward after the merge
  std::vector<DllKind> kinds;
};

TEST_F(DllArguments, ActualArgumentsAreLaidOverTheSignature) {
  const std::vector<MergeCase> cases = {
      // A number replaces the first value only; the others stay.
      {"l;f;1;2;3", "5", true, {{"?", "5"}, {"?", "2"}, {"?", "3"}}, {}},
      // Pieces beyond the signature's arguments are ignored; empty ones leave it.
      {"l;f;1;2", "7;;9;10", true, {{"?", "7"}, {"?", "2"}}, {}},
      // A bare piece names the receiving variable, the value stays.
      {"l;f;0", "Zeit", true, {{"Zeit", "0"}}, {}},
      // name=value replaces both; an empty name means none.
      {"l;f;T=0", "X= 4", true, {{"X", " 4"}}, {}},
      {"l;f;T=0", " = 4", true, {{"?", " 4"}}, {}},
      {"l;f;\"x\"", "\"a;b\"", true, {{"?", "a;b"}}, {DllKind::kText}},
      // The declared kind holds: a number given for a text is passed as its text.
      {"l;f;\"x\"", "12345", true, {{"?", "12345"}}, {DllKind::kText}},
      {"l;f;T=10$", "20", true, {{"T", std::string(20, '\0')}}, {DllKind::kBuffer}},
      {"l;f;1%", "-3.5", true, {{"?", "-3.5"}}, {DllKind::kInt16}},
      {"l;f;1!", "300", false, {}, {}},
      {"l;f;1%", "\"40000\"", false, {}, {}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.signature + " <- " + c.argText);
    std::vector<DllArgument> call;
    ASSERT_EQ(MergeDllSignature(ParseDllArgs(c.signature), c.argText, call), c.typed);
    if (!c.typed) continue;
    ASSERT_EQ(call.size(), c.arguments.size() + 2);
    EXPECT_EQ(call[0].Value, "l");
    EXPECT_EQ(call[1].Value, "f");
    const std::vector<DllArgument> arguments(call.begin() + 2, call.end());
    const std::vector<NamedValue>& expected = c.arguments;
    for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(arguments[i].Kind, c.kinds[i]);
    EXPECT_EQ(Entries(arguments), expected);
  }
}

TEST_F(DllArguments, MergedNumbersAreTypedByTheSignaturesKind) {
  std::vector<DllArgument> call;
  ASSERT_TRUE(MergeDllSignature(ParseDllArgs("l;f;1%;2!;3;4&"), "-3.5;2.5;7;-9", call));
  EXPECT_EQ(call[2].IntValue, -4);
  EXPECT_EQ(call[3].ByteValue, 2);
  EXPECT_EQ(call[4].LongValue, 7);
  EXPECT_EQ(call[5].LongValue, -9);
}

}  // namespace
}  // namespace qz
