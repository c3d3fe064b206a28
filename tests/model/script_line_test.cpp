// The script line: option lookup by name prefix, the option iterator, setting
// options, and the stored line form with its faults.
#include "model/script/script_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/substitution/substitution.h"
#include "platform/fault.h"
#include "platform/runtime.h"

namespace qz {
namespace {

// A line holding the given option texts in order (duplicates and empty texts too).
clScriptLine LineWithOptions(const std::vector<std::string>& options) {
  std::string serial = "22\t0\t";
  for (const std::string& option : options) serial += "\t" + option;
  clScriptLine line;
  line.Serialized(serial);
  return line;
}

std::vector<std::string> AllOptions(const clScriptLine& line) {
  std::vector<std::string> texts;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) texts.push_back(name + value);
  return texts;
}

struct LineLookupCase {
  const char* asked;
  const char* value;
  int32_t found;
  bool present;
};

TEST(ScriptLineOptions, LookupMatchesTheFirstOptionBeginningWithTheName) {
  const clScriptLine line = LineWithOptions({"A1", "0Fx", "X1", "X2", "Q", " Start", ""});
  const LineLookupCase cases[] = {
      {"A", "1", 1, true},     {"a", "", 0, false},    // case significant
      {"A1", "1", 1, true},    {"A12", "", 0, false},  // the whole text begins with it
      {"0F", "Fx", 2, true},   {"0", "Fx", 2, true},   // value: all but the first char
      {"X", "1", 3, true},                             // the first of two
      {"Q", "", 5, true},                              // a name without a value
      {" ", "Start", 6, true}, {"Z", "", 0, false},
  };
  for (const LineLookupCase& c : cases) {
    SCOPED_TRACE(c.asked);
    int32_t found = -7;
    EXPECT_EQ(line.GetOption(c.asked, found), c.value);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(line.OptionPresent(c.asked), c.present);
  }
  EXPECT_EQ(line.MainPara(), "Start");
}

TEST(ScriptLineOptions, EmptyNameMatchesTheFirstOptionButReadsNothing) {
  const clScriptLine line = LineWithOptions({"A1"});
  int32_t found = -7;
  EXPECT_EQ(line.GetOption("", found), "");
  EXPECT_EQ(found, -7);
  EXPECT_TRUE(line.OptionPresent(""));
  EXPECT_FALSE(clScriptLine().OptionPresent(""));
}

TEST(ScriptLineOptions, IteratorVisitsEveryOptionAndStopsWithoutChanges) {
  const clScriptLine line = LineWithOptions({"X1", "X2", ""});
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"X1", "X2", ""}));

  int32_t index = 3;
  std::string name = "n";
  std::string value = "v";
  EXPECT_FALSE(line.GetNextOption(index, name, value));
  index = -1;
  EXPECT_FALSE(line.GetNextOption(index, name, value));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(name, "n");
  EXPECT_EQ(value, "v");
}

TEST(ScriptLineOptions, OptionAtGivesNameAndValueInPlace) {
  const clScriptLine line = LineWithOptions({"A1", "", "Q", " Start"});
  struct AtCase {
    int32_t index;
    const char* name;
    const char* value;
  };
  const AtCase cases[] = {{1, "A", "1"}, {2, "", ""}, {3, "Q", ""}, {4, " ", "Start"},
                          {0, "", ""},   {5, "", ""}, {-1, "", ""}};
  for (const AtCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(line.OptionAt(c.index).Name, c.name);
    EXPECT_EQ(line.OptionAt(c.index).Value, c.value);
  }
  EXPECT_EQ(line.FindOption("Q"), 3);
  EXPECT_EQ(line.FindOption(""), 1);
  EXPECT_EQ(clScriptLine().FindOption(""), 0);
}

// OnlyOptionIs answers, without a search, what the count and the lookup answer
// together, whatever the line holds and however it came to hold it.
TEST(ScriptLineOptions, OnlyOptionIsAnswersAsTheCountAndTheLookupDo) {
  std::vector<clScriptLine> lines;
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{{},
                                                                                       {" x"},
                                                                                       {" "},
                                                                                       {""},
                                                                                       {"A1"},
                                                                                       {"A"},
                                                                                       {" x", "A1"},
                                                                                       {"A1", " x"},
                                                                                       {"", " x"},
                                                                                       {" x", ""},
                                                                                       {" x", " y"},
                                                                                       {"  "},
                                                                                       {"0"}}) {
    lines.push_back(LineWithOptions(options));
  }
  clScriptLine set;
  set.SetOption(" ", "a");
  lines.push_back(set);
  set.SetOption(" ", "");
  lines.push_back(set);
  set.SetOption("A", "1");
  lines.push_back(set);
  set.ResetOptions();
  lines.push_back(set);
  set.SetOption("A", "", true);
  lines.push_back(set);
  for (const clScriptLine& line : lines) {
    SCOPED_TRACE(line.Serialized());
    for (const char name : {' ', 'A', '0', 'x'}) {
      EXPECT_EQ(line.OnlyOptionIs(name),
                line.ParaCount() == 1 && line.FindOption(std::string(1, name)) == 1)
          << "'" << name << "'";
    }
  }
}

TEST(ScriptLineOptions, SetOptionOverwritesTheFirstMatchOrAppends) {
  clScriptLine line = LineWithOptions({"X1", "X2"});
  line.SetOption("X", "9");
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"X9", "X2"}));
  line.SetOption("X", "3", true);
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"X9", "X2", "X3"}));
  line.SetOption("Y");
  line.SetOption("", "ignored");
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"X9", "X2", "X3", "Y"}));
  // The whole asked name becomes the start of the text.
  line.SetOption("X2", "b");
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"X9", "X2b", "X3", "Y"}));
}

TEST(ScriptLineOptions, ResetOptionsKeepsCommandAndFlags) {
  clScriptLine line = LineWithOptions({"A1"});
  line.Command = 8;
  line.Flags = 2;
  line.Para = "p";
  line.Indent = 4;
  line.ResetOptions();
  EXPECT_EQ(line.ParaCount(), 0);
  EXPECT_EQ(line.Para, "");
  EXPECT_EQ(line.Indent, 0);
  EXPECT_EQ(line.Command, 8);
  EXPECT_EQ(line.Flags, 2);
}

struct CounterPlan : LinePlan {
  int value = 0;
};
struct OtherPlan : LinePlan {};

// A plan lives as long as the options it was made from: every way of changing
// them drops it, and a copy of the line starts without one.
TEST(ScriptLinePlan, AnyChangeOfTheOptionsDropsThePlan) {
  const std::vector<std::pair<const char*, std::function<void(clScriptLine&)>>> changes = {
      {"SetOption", [](clScriptLine& line) { line.SetOption("A", "2"); }},
      {"SetOption added", [](clScriptLine& line) { line.SetOption("B", "2", true); }},
      {"ResetOptions", [](clScriptLine& line) { line.ResetOptions(); }},
      {"Serialized", [](clScriptLine& line) { line.Serialized("8\t0\t\tA1"); }},
      {"assigned", [](clScriptLine& line) { line = LineWithOptions({"A1"}); }},
  };
  for (const auto& [name, change] : changes) {
    clScriptLine line = LineWithOptions({"A1"});
    auto plan = std::make_unique<CounterPlan>();
    plan->value = 7;
    line.KeepPlan(std::move(plan));
    ASSERT_NE(line.PlanOf<CounterPlan>(), nullptr) << name;
    EXPECT_EQ(line.PlanOf<CounterPlan>()->value, 7) << name;
    EXPECT_EQ(line.PlanOf<OtherPlan>(), nullptr) << name;
    const clScriptLine copy = line;
    EXPECT_EQ(copy.PlanOf<CounterPlan>(), nullptr) << name;
    change(line);
    EXPECT_EQ(line.PlanOf<CounterPlan>(), nullptr) << name;
  }
}

class ScriptLineSubstitution : public ::testing::Test {
 protected:
  Runtime rt_;
  ScopedRuntime use_{rt_};
};

TEST_F(ScriptLineSubstitution, TabIsStoredEscapedAndRestoredOnlyBySubstitution) {
  clScriptLine line;
  line.SetOption("T", "a\tb");
  EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"Ta^Tb"}));
  EXPECT_EQ(line.GetOption("T"), "a^Tb");
  EXPECT_EQ(line.GetOption("T", true), "a\tb");
}

TEST_F(ScriptLineSubstitution, SubstitutedReadTurnsEscapesAndExpandsReferences) {
  clScriptLine line;
  line.SetOption("M",
                 "1^M2^E3^t\xB6"
                 "4[x]");
  EXPECT_EQ(line.GetOption("M", true),
            "1\r\n2\x1B"
            "3^t\r\n4");
}

TEST_F(ScriptLineSubstitution, ReadersPassValuesToTheInstalledExpansion) {
  std::vector<std::string> asked;
  SetSubstitution([&](const std::string& text, bool queryMode, bool lineBreaks) {
    asked.push_back(text);
    EXPECT_FALSE(queryMode);
    EXPECT_TRUE(lineBreaks);
    return "<" + text + ">";
  });
  const clScriptLine line = LineWithOptions({"A[v]", "B", " main"});
  int32_t found = 0;
  EXPECT_EQ(line.GetOption("A", found, true), "<[v]>");
  EXPECT_EQ(line.GetOption("B", true), "");

  int32_t index = 0;
  std::string name;
  std::string value;
  std::vector<std::string> values;
  while (line.GetNextOption(index, name, value, true)) values.push_back(value);
  // An empty value is not expanded; MainPara never is.
  EXPECT_EQ(values, (std::vector<std::string>{"<[v]>", "", "<main>"}));
  EXPECT_EQ(line.MainPara(), "main");
  EXPECT_EQ(asked, (std::vector<std::string>{"[v]", "[v]", "main"}));
}

// A copy of a line reads its own options, whatever happens to the original
// after both were read with substitution.
TEST_F(ScriptLineSubstitution, ACopiedLineKeepsItsOwnOptions) {
  clScriptLine line;
  line.SetOption("W", "a^Mb");
  EXPECT_EQ(line.GetOption("W", true), "a\r\nb");
  const clScriptLine copy = line;
  line.SetOption("W", "c^Td");
  EXPECT_EQ(line.GetOption("W", true), "c\td");
  EXPECT_EQ(copy.GetOption("W", true), "a\r\nb");
  EXPECT_EQ(line.ExpandedOption(1), "c\td");
  EXPECT_EQ(line.ExpandedOption(2), "");
}

// A prepared option is made on the first ask and had again on every later one
// at any index; an empty value and an index outside the options have none, and
// an option set anew is prepared anew from its new value.
TEST_F(ScriptLineSubstitution, APreparedOptionIsMadeOnceAndAnewWhenTheOptionChanges) {
  clScriptLine line = LineWithOptions({"Aa^Tb", "B", " [x]", "C", "Dd"});
  const std::vector<const PreparedText*> first = {line.PreparedOption(0), line.PreparedOption(1),
                                                  line.PreparedOption(2), line.PreparedOption(3),
                                                  line.PreparedOption(4), line.PreparedOption(5),
                                                  line.PreparedOption(6), line.PreparedOption(-1)};
  const std::vector<bool> made = {false, true, false, true, false, true, false, false};
  for (int pass = 1; pass <= 2; ++pass) {
    for (int32_t index = -1; index <= 6; ++index) {
      const size_t at = index < 0 ? 7 : static_cast<size_t>(index);
      SCOPED_TRACE("index " + std::to_string(index) + ", pass " + std::to_string(pass));
      EXPECT_EQ(first[at] != nullptr, made[at]);
      EXPECT_EQ(line.PreparedOption(index), first[at]);
      if (index >= 1 && index <= 5) {
        EXPECT_EQ(line.SharedPreparedOption(index).get(), first[at]);
      }
    }
  }
  EXPECT_EQ(line.ExpandedOption(1), "a\tb");
  line.SetOption("A", "c^Md");
  EXPECT_EQ(line.SharedPreparedOption(1), nullptr);
  const PreparedText* renewed = line.PreparedOption(1);
  ASSERT_NE(renewed, nullptr);
  EXPECT_EQ(line.PreparedOption(1), renewed);
  EXPECT_EQ(line.ExpandedOption(1), "c\r\nd");
  EXPECT_EQ(line.PreparedOption(5), first[5]);
  line.SetOption("A", "");
  EXPECT_EQ(line.PreparedOption(1), nullptr);
  line.ResetOptions();
  EXPECT_EQ(line.PreparedOption(1), nullptr);
}

// --- The stored line form ---

struct StoredCase {
  const char* serial;
  int32_t command;
  int32_t flags;
  const char* para;
  std::vector<std::string> options;
  const char* written;  // Serialized (get) afterwards
};

TEST(ScriptLineStoredForm, ReadsFieldsAndWritesThemBack) {
  const StoredCase cases[] = {
      {"19\t0\t\t Start", 19, 0, "", {" Start"}, "19\t0\t\t Start"},
      {"7\t\tx", 7, 8, "x", {}, "7\t8\tx"},  // an empty flags field keeps the flags
      {"-1\t9\tp q\tAx\t\tB", -1, 9, "p q", {"Ax", "", "B"}, "-1\t9\tp q\tAx\t\tB"},
      {"2147483647\t-2147483648\t", 2147483647, INT32_MIN, "", {}, "2147483647\t-2147483648\t"},
      {"-0\t010\t", 0, 10, "", {}, "0\t10\t"},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.serial);
    clScriptLine line = LineWithOptions({"Old"});
    line.Flags = 8;
    line.Serialized(c.serial);
    EXPECT_EQ(line.Command, c.command);
    EXPECT_EQ(line.Flags, c.flags);
    EXPECT_EQ(line.Para, c.para);
    EXPECT_EQ(AllOptions(line), c.options);
    EXPECT_EQ(line.Serialized(), c.written);
  }
}

TEST(ScriptLineStoredForm, NewLineHasThreeFields) {
  EXPECT_EQ(clScriptLine().Serialized(), "0\t0\t");
}

TEST(ScriptLineStoredForm, RoundTripKeepsEverythingButTabsInPara) {
  clScriptLine line;
  line.Command = 57;
  line.Flags = static_cast<int32_t>(0x80000009u);
  line.Para = "free [text]";
  line.SetOption(" ", "Haupt\tteil");
  line.SetOption("X", "1");
  line.SetOption("X", "2", true);
  line.SetOption("Q");

  clScriptLine copy;
  copy.Serialized(line.Serialized());
  EXPECT_EQ(copy.Serialized(), line.Serialized());
  EXPECT_EQ(copy.Command, 57);
  EXPECT_EQ(copy.Flags, line.Flags);
  EXPECT_EQ(copy.Para, "free [text]");
  EXPECT_EQ(AllOptions(copy), (std::vector<std::string>{" Haupt^Tteil", "X1", "X2", "Q"}));

  line.Para = "a\tb";
  copy.Serialized(line.Serialized());
  EXPECT_EQ(copy.Para, "a");
}

TEST(ScriptLineStoredForm, FewerThanThreeFieldsLeaveTheLineUnchanged) {
  for (const char* serial : {"", "5", "5\t0"}) {
    SCOPED_TRACE(serial);
    clScriptLine line = LineWithOptions({"A1"});
    line.Command = 3;
    line.Flags = 2;
    line.Para = "p";
    const std::string before = line.Serialized();
    line.Serialized(serial);
    EXPECT_EQ(line.Serialized(), before);
  }
}

struct FaultCase {
  const char* serial;
  int error;
  int32_t command;  // after the partial assignment; the line held 3
  int32_t flags;    // the line held 2
};

TEST(ScriptLineStoredForm, BadNumbersFailAfterTheFieldsBeforeThem) {
  const FaultCase cases[] = {
      {"x\t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {"\t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {"+5\t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {" \t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {"1.5\t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {"99999999999\t0\tp\tZ", err::kOverflow, 3, 2},
      {"-2147483649\t0\tp\tZ", err::kOverflow, 3, 2},
      {"99999999999x\t0\tp\tZ", err::kTypeMismatch, 3, 2},
      {"7\tabc\tp\tZ", err::kTypeMismatch, 7, 2},
      {"7\t1e3\tp\tZ", err::kTypeMismatch, 7, 2},
      {"7\t$&HFFFFFFFF\tp\tZ", err::kTypeMismatch, 7, 2},
      {"7\t0 0\tp\tZ", err::kTypeMismatch, 7, 2},
      {"7\t2147483648\tp\tZ", err::kOverflow, 7, 2},
      {"7\t4294967296\tp\tZ", err::kOverflow, 7, 2},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.serial);
    clScriptLine line = LineWithOptions({"A1"});
    line.Command = 3;
    line.Flags = 2;
    line.Para = "old";
    try {
      line.Serialized(c.serial);
      ADD_FAILURE() << "no fault";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), c.error);
    }
    EXPECT_EQ(line.Command, c.command);
    EXPECT_EQ(line.Flags, c.flags);
    EXPECT_EQ(line.Para, "old");
    EXPECT_EQ(AllOptions(line), (std::vector<std::string>{"A1"}));
  }
}

// Blanks around a number are read over, as the classic conversion does.
TEST(ScriptLineStoredForm, NumbersMayStandBetweenBlanks) {
  clScriptLine line;
  line.Serialized(" 33 \t 0\tp");
  EXPECT_EQ(line.Command, 33);
  EXPECT_EQ(line.Flags, 0);
  line.Serialized("5\t-7  \tp");
  EXPECT_EQ(line.Flags, -7);
}

TEST(ScriptLineStoredForm, HugeTextsPassUnchanged) {
  const std::string megabyte(1 << 20, 'v');
  const std::string longPara(40000, 'p');
  clScriptLine line;
  line.Para = longPara;
  line.SetOption("T", megabyte + "\t" + megabyte);
  line.SetOption("U", std::string(32768, 'u'));

  clScriptLine copy;
  copy.Serialized(line.Serialized());
  EXPECT_EQ(copy.Para, longPara);
  EXPECT_EQ(copy.GetOption("T"), megabyte + "^T" + megabyte);
  EXPECT_EQ(copy.GetOption("U").size(), 32768u);
  EXPECT_TRUE(copy.GetOption(std::string(2 << 20, 'T')).empty());
}

}  // namespace
}  // namespace qz
