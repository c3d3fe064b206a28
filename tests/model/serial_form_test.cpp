// The serialised form "QzOV1" as written and read by every kind that uses it:
// the fields of known texts, round trips of contexts and arrays over every byte
// value, and what truncated, garbled and oversized texts give.
#include "model/variables/serial_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "platform/fault.h"
#include "platform/runtime.h"

namespace qz {
namespace {

using namespace std::string_literals;

struct Pair {
  std::string name;
  std::string value;
  bool operator==(const Pair&) const = default;
};

std::optional<std::vector<Pair>> Read(std::string_view text) {
  const auto entries = ReadSerial(text);
  if (!entries) return std::nullopt;
  std::vector<Pair> pairs;
  for (const SerialEntry& entry : *entries) {
    pairs.push_back({std::string(entry.Name), std::string(entry.Value)});
  }
  return pairs;
}

std::string Write(const std::vector<Pair>& pairs) {
  std::vector<SerialEntry> entries;
  for (const Pair& pair : pairs) entries.push_back({pair.name, pair.value});
  return WriteSerial(entries);
}

// Every byte value once, starting at a given one.
std::string AllBytes(int start) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>((start + i) & 0xFF);
  return bytes;
}

TEST(SerialForm, WritesTheFieldsInUpperCaseHex) {
  const struct {
    std::vector<Pair> pairs;
    std::string text;
  } cases[] = {
      {{}, "QzOV10000"},
      {{{"A", "1"}, {"Bc", ""}}, "QzOV10002001A00000011002Bc0000000"},
      {{{"", "ab"}, {"", ""}}, "QzOV100020000000002ab0000000000"},
      {{{"x", "a\r\nb\0c"s}}, "QzOV10001001x0000006a\r\nb\0c"s},
      {{{std::string(4095, 'n'), std::string(26, 'v')}},
       "QzOV10001FFF" + std::string(4095, 'n') + "000001A" + std::string(26, 'v')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.pairs), c.text);
    EXPECT_EQ(Read(c.text), c.pairs);
  }
}

TEST(SerialForm, RefusesWhatTheFieldsCannotHold) {
  const auto overflow = [](const std::vector<Pair>& pairs) {
    try {
      Write(pairs);
    } catch (const ScriptFault& fault) {
      return fault.Number() == err::kOverflow;
    }
    return false;
  };
  EXPECT_TRUE(overflow({{std::string(4096, 'n'), "v"}}));
  EXPECT_TRUE(overflow(std::vector<Pair>(0x8000)));
  EXPECT_FALSE(overflow(std::vector<Pair>(0x7FFF)));
}

TEST(SerialForm, ReadsDamagedTextsWithoutReadingPastTheirEnd) {
  const struct {
    std::string text;
    std::optional<std::vector<Pair>> pairs;
  } cases[] = {
      // Not in the form: the target keeps its content.
      {"", std::nullopt},
      {"qzov10000", std::nullopt},
      {"QzOV", std::nullopt},
      {"QzOV18000", std::nullopt},
      {"QzOV1FFFF001A00000011", std::nullopt},
      {"QzOV1", std::vector<Pair>{}},
      {"QzOV10000", std::vector<Pair>{}},
      // The example with the CR LF of an array file behind it.
      {"QzOV10002001A00000011002Bc0000000\r\n", std::vector<Pair>{{"A", "1"}, {"Bc", ""}}},
      // Three announced, one there: the others are empty.
      {"QzOV10003001A00000011", std::vector<Pair>{{"A", "1"}, {"", ""}, {"", ""}}},
      // Fields cut off by the end give what is there.
      {"QzOV10001003ab", std::vector<Pair>{{"ab", ""}}},
      {"QzOV10001001a00000", std::vector<Pair>{{"a", ""}}},
      {"QzOV10001001a0000005xy", std::vector<Pair>{{"a", "xy"}}},
      {"QzOV1000200", std::vector<Pair>{{"", ""}, {"", ""}}},
      // Lengths read their leading hex digits, in either case.
      {"QzOV10001002ab000000a0123456789", std::vector<Pair>{{"ab", "0123456789"}}},
      {"QzOV10001G010000001x", std::vector<Pair>{{"", "x"}}},
      {"QzOV100011Zab0000001x", std::vector<Pair>{{"b", "x"}}},
      {"QzOV10001G01a0000001x", std::vector<Pair>{{"", "1x"}}},
      {"QzOV10x01001A00000011", std::vector<Pair>{}},
      // Names as they stand: blanks, "$" and repeats kept.
      {"QzOV10002002 a00000011002b$0000000", std::vector<Pair>{{" a", "1"}, {"b$", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.pairs) << c.text;

  // A count far beyond the text: every entry is there and empty.
  const auto many = Read("QzOV17FFF");
  ASSERT_TRUE(many);
  EXPECT_EQ(many->size(), 0x7FFFu);
  EXPECT_EQ(many->back(), (Pair{"", ""}));
}

class SerialContexts : public ::testing::Test {
 protected:
  Runtime runtime_;
  ScopedRuntime use_{runtime_};
};

TEST_F(SerialContexts, ContextsAndArraysRoundTripEveryByteValue) {
  // 256 entries: each name one byte value (the same letter in either case counts
  // twice), each value all 256 byte values from another start.
  clVarContext source;
  clVariablen array;
  std::vector<Pair> pairs;
  for (int i = 0; i < 256; ++i)
    pairs.push_back({std::string(1, static_cast<char>(i)), AllBytes(i)});
  const std::string text = Write(pairs);
  source.Serialized(text);
  array.Serialized(text);
  ASSERT_EQ(source.Vars().size(), 256u);
  ASSERT_EQ(array.ArrayCount(), 256);
  EXPECT_EQ(source.Serialized(), text);
  EXPECT_EQ(array.Serialized(), text);

  clVarContext copy;
  copy.Serialized(source.Serialized());
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(copy.Vars()[i].Name, pairs[i].name);
    EXPECT_EQ(copy.Vars()[i].Value, pairs[i].value);
    EXPECT_EQ(array.Entries()[i].Key, pairs[i].name);
    EXPECT_EQ(array.Entries()[i].Value, pairs[i].value);
  }
  // Of the two spellings of a letter, the first row is found.
  EXPECT_EQ(copy.GetVar("a"), AllBytes('A'));
  EXPECT_EQ(array.GetValue("a"), AllBytes('A'));
}

TEST_F(SerialContexts, AContextReadsOnlyItsSimpleVariables) {
  clVarContext context;
  context.SetVar("Alt", "1", true);
  context.SetVar("Name$", "Anna", true);
  EXPECT_EQ(context.Serialized(), "QzOV10002003Alt00000011004Name0000004Anna");
  EXPECT_TRUE(context.Arrays().Add("Liste", std::make_shared<clVariablen>()));

  const struct {
    const char* text;
    const char* after;  // the context's serialised form afterwards
  } cases[] = {
      {"qzov10000", "QzOV10002003Alt00000011004Name0000004Anna"},
      {"", "QzOV10002003Alt00000011004Name0000004Anna"},
      {"QzOV18000", "QzOV10002003Alt00000011004Name0000004Anna"},
      {"QzOV10001001X0000001y", "QzOV10001001X0000001y"},
      {"QzOV10000", "QzOV10000"},
  };
  for (const auto& c : cases) {
    context.Serialized(c.text);
    EXPECT_EQ(context.Serialized(), c.after) << c.text;
  }
  EXPECT_EQ(context.Arrays().size(), 1u);
  context.Serialized("QzOV10001001X0000001y");
  EXPECT_EQ(context.GetVar("x"), "y");
  // The names read are filed like assigned ones.
  context.SetVar("X", "z", true);
  EXPECT_EQ(context.Serialized(), "QzOV10001001X0000001z");
}

TEST_F(SerialContexts, AnArrayKeepsItsEntriesForATextNotInTheForm) {
  clVariablen array;
  array.SetValue("a", "1");
  for (const char* text : {"", "qzov10001001b0000001x", "QzOV18001001b0000001x", "QzOV"}) {
    array.Serialized(text);
    EXPECT_EQ(array.List(), "a=1") << text;
  }
  array.Serialized("QzOV10003001b0000001x");
  EXPECT_EQ(array.ArrayCount(), 3);
  EXPECT_EQ(array.List(), "b=x\r\n=\r\n=");
}

}  // namespace
}  // namespace qz
