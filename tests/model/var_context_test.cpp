// The variable context: names and their case, "$" and blanks, the offer to the
// system-variable writer, adding numbers, the run-time values, emptying, picture
// variables, call parameters, local scopes, and what bad input does.
#include "model/variables/var_context.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/pictures/shared_picture_image.h"
#include "model/script/script_context.h"
#include "model/variables/call_scopes.h"
#include "model/variables/keyed_collection.h"
#include "model/variables/serial_form.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/media_service.h"
#include "services/sysvar_service.h"
#include "services/window_service.h"
#include "support/variable_fixture.h"

namespace qz {
namespace {

using vartest::VariableTest;

struct WriterCall {
  std::string name;
  std::string value;
  std::string trimmedName;
  std::string originalValue;
};

class VarContextTest : public VariableTest {
 protected:
  // A writer that records every offer and takes the names listed in taken_.
  void RecordWriter() {
    SysVars().SetSysVar = [this](const std::string& name, std::string& value,
                                 std::string& trimmedName, std::string& originalValue) {
      calls_.push_back({name, value, trimmedName, originalValue});
      for (const std::string& taken : taken_) {
        if (name == taken) return true;
      }
      return false;
    };
  }

  void CountDragDropResets() {
    Windows().ResetDragDrop = [this] { ++dragDropResets_; };
  }

  void ExpectFault(int number, const std::function<void()>& step) {
    try {
      step();
      ADD_FAILURE() << "no fault raised";
    } catch (const ScriptFault& fault) {
      EXPECT_EQ(fault.Number(), number);
    }
  }

  clVarContext ctx_;
  std::vector<WriterCall> calls_;
  std::vector<std::string> taken_;
  int dragDropResets_ = 0;
};

TEST_F(VarContextTest, NamesIgnoreCaseAndKeepTheCaseOfTheLatestAssignment) {
  ctx_.SetVar("Summe", "1");
  EXPECT_EQ(ctx_.GetVar("SUMME"), "1");
  EXPECT_EQ(ctx_.GetVar("  summe  "), "1");
  ctx_.SetVar("SUMME", "2");
  ASSERT_EQ(ctx_.Vars().size(), 1u);
  EXPECT_EQ(ctx_.Vars()[0].Name, "SUMME");
  EXPECT_EQ(ctx_.GetVar("summe"), "2");
  // The Windows-1252 case table pairs the accented letters.
  ctx_.SetVar(
      "Gr\xF6\xDF"
      "e",
      "3");
  EXPECT_EQ(ctx_.GetVar("GR\xD6\xDF"
                        "E"),
            "3");
}

// A prepared name finds what the same name as text finds, in any context and
// after any number of later assignments.
TEST_F(VarContextTest, APreparedNameFindsTheVariableItsTextNames) {
  const VarKey summe("  summe ");
  const VarKey grosse(
      "GR\xD6\xDF"
      "E");
  const VarKey missing("fehlt");
  EXPECT_EQ(ctx_.FindVar(summe), nullptr);
  ctx_.SetVar("Summe", "1");
  ctx_.SetVar(
      "Gr\xF6\xDF"
      "e",
      "3");
  for (int i = 0; i < 100; ++i) ctx_.SetVar("v" + std::to_string(i), "x");
  ASSERT_NE(ctx_.FindVar(summe), nullptr);
  EXPECT_EQ(*ctx_.FindVar(summe), "1");
  ASSERT_NE(ctx_.FindVar(grosse), nullptr);
  EXPECT_EQ(*ctx_.FindVar(grosse), "3");
  EXPECT_EQ(ctx_.FindVar(missing), nullptr);
  clVarContext other;
  EXPECT_EQ(other.FindVar(summe), nullptr);
  ctx_.InitVars();
  EXPECT_EQ(ctx_.FindVar(summe), nullptr);
}

// A slot remembers where a prepared name was found; what it remembers is checked
// against the table it is used with, so it never answers for another table, an
// emptied one, or one that has gained the name since.
TEST_F(VarContextTest, ASlotFindsWhatTheNameFinds) {
  const VarKey neu("neu");
  VarSlot slot;
  EXPECT_EQ(ctx_.FindVar(neu, slot), nullptr);
  EXPECT_EQ(ctx_.FindVar(neu, slot), nullptr);
  ctx_.SetVar("anderes", "x");
  ctx_.SetVar("NEU", "1");
  ASSERT_NE(ctx_.FindVar(neu, slot), nullptr);
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "1");
  ctx_.SetVar("Neu", "2");
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "2");
  clVarContext other;
  other.SetVar("x", "a");
  other.SetVar("y", "b");
  EXPECT_EQ(other.FindVar(neu, slot), nullptr);
  other.SetVar("neu", "3");
  EXPECT_EQ(*other.FindVar(neu, slot), "3");
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "2");
  ctx_.InitVars();
  EXPECT_EQ(ctx_.FindVar(neu, slot), nullptr);
  ctx_.SetVar("neu", "4");
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "4");

  // A table replaced as a whole (a serial form read in, a saved set put back)
  // holds other names in the same rows.
  ctx_.Serialized(clVarContext().Serialized());
  EXPECT_EQ(ctx_.FindVar(neu, slot), nullptr);
  clVarContext source;
  source.SetVar("erst", "5");
  source.SetVar("neu", "6");
  ctx_.SetVar("neu", "7");
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "7");
  ctx_.Serialized(source.Serialized());
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "6");
  ctx_.PushPopVariablen(1, "");
  EXPECT_EQ(ctx_.FindVar(neu, slot), nullptr);
  ctx_.PushPopVariablen(0, "");
  EXPECT_EQ(*ctx_.FindVar(neu, slot), "6");
}

// A routine's fresh scope binds its names in the same rows on every call: a slot
// filled in one table answers from the same row of the next when that row holds
// the name, and looks the name up when it holds another or none.
TEST_F(VarContextTest, ASlotOfAnotherTableIsTriedAtItsRowFirst) {
  const VarKey neu("neu");
  VarSlot slot;
  const auto table = [](std::initializer_list<std::pair<const char*, const char*>> rows) {
    auto made = std::make_unique<clVarContext>();
    for (const auto& [name, value] : rows) made->SetVar(name, value);
    return made;
  };
  const auto first = table({{"a", "1"}, {"neu", "8"}});
  EXPECT_EQ(*first->FindVar(neu, slot), "8");
  const auto second = table({{"b", "1"}, {"NEU", "9"}});
  EXPECT_EQ(*second->FindVar(neu, slot), "9");
  const auto swapped = table({{"neu", "10"}, {"a", "1"}});
  EXPECT_EQ(*swapped->FindVar(neu, slot), "10");
  const auto shorter = table({{"a", "1"}});
  EXPECT_EQ(shorter->FindVar(neu, slot), nullptr);
  const auto without = table({{"a", "1"}, {"neue", "2"}});
  EXPECT_EQ(without->FindVar(neu, slot), nullptr);
  const auto longer = table({{"a", "1"}, {"b", "2"}, {"neu", "11"}});
  EXPECT_EQ(*longer->FindVar(neu, slot), "11");
}

// A few variables are found by comparing names row by row, more through an
// index: tables of every size around that change find the same rows, by any case
// and by a prepared name.
TEST_F(VarContextTest, SmallAndLargeTablesFindTheSameRows) {
  for (const int rows : {1, 7, 8, 9, 10, 40}) {
    SCOPED_TRACE(rows);
    clVarContext table;
    for (int n = 0; n < rows; ++n) table.SetVar("Wert" + std::to_string(n), std::to_string(n));
    table.SetVar("WERT0", "neu");  // an existing row, not a new one
    ASSERT_EQ(table.Vars().size(), static_cast<size_t>(rows));
    EXPECT_EQ(table.Vars()[0].Name, "WERT0");
    const auto expected = [](int n) { return n == 0 ? std::string("neu") : std::to_string(n); };
    for (int n = 0; n < rows; ++n) {
      EXPECT_EQ(table.GetVar("wert" + std::to_string(n)), expected(n));
      const std::string* found = table.FindVar(VarKey("WERT" + std::to_string(n)));
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, expected(n));
      VarSlot slot;
      EXPECT_EQ(table.FindVar(VarKey("Wert" + std::to_string(n)), slot), found);
    }
    EXPECT_EQ(table.GetVar("Wert" + std::to_string(rows)), "");
    EXPECT_EQ(table.FindVar(VarKey("Wert")), nullptr);

    // Read in again as a whole, the table finds its rows and grows on.
    table.Serialized(table.Serialized());
    EXPECT_EQ(table.GetVar("WERT0"), "neu");
    EXPECT_EQ(table.GetVar("wert" + std::to_string(rows - 1)), expected(rows - 1));
    table.SetVar("y", "1");
    table.SetVar("Y", "2");
    EXPECT_EQ(table.GetVar("y"), "2");
    EXPECT_EQ(table.Vars().size(), static_cast<size_t>(rows) + 1);
  }
}

// Two rows of one name come only from a serial form read in.
TEST_F(VarContextTest, AReadInTableWithANameTwiceFindsTheFirstRow) {
  for (const int others : {0, 12}) {
    SCOPED_TRACE(others);
    std::vector<std::string> names;
    for (int n = 0; n < others; ++n) names.push_back("w" + std::to_string(n));
    std::vector<SerialEntry> entries;
    for (const std::string& name : names) entries.push_back({name, "-"});
    entries.push_back({"Name", "erst"});
    entries.push_back({"NAME", "zweit"});
    clVarContext table;
    table.Serialized(WriteSerial(entries));
    ASSERT_EQ(table.Vars().size(), entries.size());
    EXPECT_EQ(table.GetVar("name"), "erst");
    EXPECT_EQ(*table.FindVar(VarKey("name")), "erst");
    table.SetVar("name", "neu");
    EXPECT_EQ(table.Vars()[static_cast<size_t>(others)].Value, "neu");
    EXPECT_EQ(table.Vars().back().Value, "zweit");
    // A slot another table filled at the row of the second one still finds the
    // first.
    clVarContext other;
    for (size_t n = 0; n + 1 < entries.size(); ++n) other.SetVar("x" + std::to_string(n), "-");
    other.SetVar("name", "anders");
    VarSlot slot;
    ASSERT_EQ(*other.FindVar(VarKey("name"), slot), "anders");
    ASSERT_EQ(slot.row, entries.size() - 1);
    EXPECT_EQ(*table.FindVar(VarKey("name"), slot), "neu");
  }
}

TEST_F(VarContextTest, ATrailingDollarIsNotPartOfTheAssignedName) {
  ctx_.SetVar("Name$", "x");
  EXPECT_EQ(ctx_.GetVar("Name"), "x");
  EXPECT_EQ(ctx_.GetVar("Name$"), "");
  ctx_.SetVar("  Rand  ", "y");
  EXPECT_EQ(ctx_.Vars().back().Name, "Rand");
}

TEST_F(VarContextTest, BlankNamesChangeNothingAndAreNotOffered) {
  RecordWriter();
  ctx_.SetVar("", "x");
  ctx_.SetVar("   ", "x");
  EXPECT_TRUE(ctx_.Vars().empty());
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(ctx_.AddToVar("  ", 3), 0);
  EXPECT_TRUE(ctx_.Vars().empty());
}

TEST_F(VarContextTest, EveryNameIsOfferedToTheWriterFirst) {
  RecordWriter();
  taken_ = {" FENSTER.TITEL$"};
  ctx_.SetVar(" Fenster.Titel$", "Hallo", false, "[orig]");
  ctx_.SetVar("frei", "1");
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].name, " FENSTER.TITEL$");  // upper-cased, blanks and "$" kept
  EXPECT_EQ(calls_[0].value, "Hallo");
  EXPECT_EQ(calls_[0].trimmedName, "Fenster.Titel$");
  EXPECT_EQ(calls_[0].originalValue, "[orig]");
  ASSERT_EQ(ctx_.Vars().size(), 1u);  // the taken name is not stored
  EXPECT_EQ(ctx_.Vars()[0].Name, "frei");
}

// An append goes onto the stored text in place only for an existing variable
// whose name, as it stands, the writer leaves at once; the name takes the case
// written, and a number kept beside the old text is no longer read.
TEST_F(VarContextTest, AnAppendGoesOntoAnExistingPlainVariableOnly) {
  RecordWriter();
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  ctx_.SetVar("Text", "ab", true);
  ctx_.SetNumber("Zahl", 41);
  ctx_.SetVar("a.b", "x", true);
  struct Case {
    const char* name;
    const char* piece;
    bool appended;
    const char* variable;
    const char* expected;
  };
  const Case cases[] = {
      {"TEXT", "cd", true, "Text", "abcd"},  {"Zahl", "5", true, "Zahl", "415"},
      {" Text", "x", false, "Text", "abcd"}, {"Text ", "x", false, "Text", "abcd"},
      {"Text$", "x", false, "Text", "abcd"}, {"a.b", "y", false, "a.b", "x"},
      {"fehlt", "x", false, "fehlt", ""},    {"", "x", false, "Text", "abcd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ctx_.AppendToVar(c.name, c.piece), c.appended) << c.name;
    EXPECT_EQ(ctx_.GetVar(c.variable), c.expected) << c.name;
  }
  EXPECT_EQ(ctx_.Vars()[0].Name, "TEXT");
  EXPECT_FALSE(ctx_.FindSimpleVar(VarKey("Zahl"))->wholeInText);
  EXPECT_EQ(ctx_.AddToVar("Zahl", 1), 416.0f);  // read from the text
  EXPECT_TRUE(calls_.empty());
}

// An append through the slot a lookup filled goes only into the table that
// filled it, and adds the brackets its caller knows the piece holds to what the
// row knows of its text.
TEST_F(VarContextTest, AnAppendThroughAFoundSlotGoesOnlyIntoTheTableThatFilledIt) {
  RecordWriter();
  SysVars().LeavesName = [](std::string_view) { return true; };
  ctx_.SetVar("a", "x", true);
  clVarContext other;
  other.SetVar("b", "o", true);
  other.SetVar("a", "p", true);
  const VarKey key("a");
  VarSlot slot;
  ASSERT_NE(ctx_.FindSimpleVar(key, slot), nullptr);
  EXPECT_EQ(clVarContext::Brackets(ctx_.Vars()[0]), 0);
  EXPECT_FALSE(other.AppendToFoundVar(key, slot, "a", "!", 0));
  EXPECT_EQ(other.GetVar("a"), "p");
  EXPECT_EQ(other.GetVar("b"), "o");
  EXPECT_FALSE(ctx_.AppendToFoundVar(key, VarSlot{}, "a", "!", 0));
  EXPECT_TRUE(ctx_.AppendToFoundVar(key, slot, "A", "y]", brackets::kClose));
  EXPECT_EQ(ctx_.Vars()[0].Name, "A");
  EXPECT_EQ(ctx_.GetVar("a"), "xy]");
  EXPECT_EQ(clVarContext::Brackets(ctx_.Vars()[0]), brackets::kClose);
  ctx_.EmptyForReuse();
  ctx_.SetVar("a", "neu", true);
  EXPECT_FALSE(ctx_.AppendToFoundVar(key, slot, "a", "!", 0));
  EXPECT_EQ(ctx_.GetVar("a"), "neu");
  EXPECT_TRUE(calls_.empty());
}

// One step of a table that runs a store through a kept key and slot beside the
// same store by name: what is first done to both tables, the name and the
// number stored (or added).
struct KeptSlotStep {
  const char* what;
  std::function<void(clVarContext&)> before;
  const char* name;
  double number;
};

void NoChange(clVarContext&) {}

// More rows than a table searches row by row.
std::function<void(clVarContext&)> ManyRows(int count) {
  return [count](clVarContext& vars) {
    for (int row = 0; row < count; ++row) vars.SetVar("r" + std::to_string(row), "1", true);
  };
}

// The table replaced by one read in, where the name stands second.
std::function<void(clVarContext&)> ReadInWith(const char* name, const char* value) {
  return [name, value](clVarContext& vars) {
    clVarContext source;
    source.SetVar("b", "2", true);
    source.SetVar(name, value, true);
    vars.Serialized(source.Serialized());
  };
}

// A number or a text stored through a name's key and the slot it was last found
// in goes where the name alone takes it, with the same offers to the writer,
// whatever happened to the table between the stores.
TEST_F(VarContextTest, AValueStoredThroughAKeptSlotGoesWhereItsNameTakesIt) {
  RecordWriter();
  taken_ = {"QZ.TITEL"};
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  const KeptSlotStep steps[] = {
      {"a new row", NoChange, "Zahl", 41},
      {"counted on", NoChange, "Zahl", 42},
      {"another case", NoChange, "ZAHL", 99},
      {"carried", NoChange, "zahl", 100},
      {"a fraction", NoChange, "Zahl", 0.5},
      {"below zero", NoChange, "Zahl", -3},
      {"too large to keep", NoChange, "Zahl", 1e15},
      {"blanks around", NoChange, " Zahl ", 7},
      {"a dollar", NoChange, "Zahl$", 8},
      {"a name the writer takes", NoChange, "Qz.Titel", 1},
      {"a name offered and stored", NoChange, "Liste.Wert", 2},
      {"offered again though it is stored", NoChange, "Liste.Wert", 3},
      {"rows before it", [](clVarContext& vars) { vars.InitVars(); }, "Zahl", 3},
      {"more rows than are scanned", ManyRows(12), "Zahl", 4},
      {"the table read anew", ReadInWith("Zahl", "5"), "Zahl", 6},
      {"the table pushed away", [](clVarContext& vars) { vars.PushPopVariablen(1, ""); }, "Zahl",
       9},
      {"and put back", [](clVarContext& vars) { vars.PushPopVariablen(0, ""); }, "Zahl", 10},
      // Written over the digits the row holds: longer, shorter, past zero.
      {"fifteen digits over two", NoChange, "Zahl", 123456789012345},
      {"the largest kept", NoChange, "Zahl", 999999999999999},
      {"one digit over fifteen", NoChange, "Zahl", 7},
      {"far below zero", NoChange, "Zahl", -999999999999999},
      {"as many digits past zero", NoChange, "Zahl", 999999999999999},
      {"a fraction over fifteen digits", NoChange, "Zahl", -1234.5},
      {"zero", NoChange, "Zahl", -0.0},
      // Made anew, as a function's own variable is on every call.
      {"a new row in a table emptied for reuse", [](clVarContext& vars) { vars.EmptyForReuse(); },
       "Zahl", 11},
      {"a new row below zero after another",
       [](clVarContext& vars) {
         vars.EmptyForReuse();
         vars.SetVar("n", "1", true);
       },
       "zahl", -12},
      {"a new row among more rows than are scanned",
       [](clVarContext& vars) {
         vars.EmptyForReuse();
         ManyRows(12)(vars);
       },
       "ZAHL", 13},
      {"a new fraction", [](clVarContext& vars) { vars.EmptyForReuse(); }, "Zahl", 0.5},
      {"a new row under a name the writer takes", [](clVarContext& vars) { vars.EmptyForReuse(); },
       "Qz.Titel", 2},
      {"a new zero", [](clVarContext& vars) { vars.EmptyForReuse(); }, "Zahl", -0.0},
  };
  // Each kind: the store through a kept slot (falling back on the name as the
  // assignment does), and the store by name alone.
  struct Kind {
    const char* what;
    std::function<void(clVarContext&, const VarKey&, VarSlot&, const KeptSlotStep&)> keyed;
    std::function<void(clVarContext&, const KeptSlotStep&)> named;
    const char* last;  // the value the last step leaves
  };
  const auto text = [](const KeptSlotStep& step) { return "Text " + FormatNumber(step.number); };
  const Kind kinds[] = {
      {"number",
       [](clVarContext& vars, const VarKey& key, VarSlot& slot, const KeptSlotStep& step) {
         if (!vars.SetNumberInPlace(key, slot, step.name, step.number)) {
           vars.SetNumber(step.name, step.number, "[w]");
         }
       },
       [](clVarContext& vars, const KeptSlotStep& step) {
         vars.SetNumber(step.name, step.number, "[w]");
       },
       "0"},
      {"text",
       [&text](clVarContext& vars, const VarKey& key, VarSlot& slot, const KeptSlotStep& step) {
         if (!vars.SetVarInPlace(key, slot, step.name, text(step))) {
           vars.SetVar(step.name, text(step), false, "[w]");
         }
       },
       [&text](clVarContext& vars, const KeptSlotStep& step) {
         vars.SetVar(step.name, text(step), false, "[w]");
       },
       "Text 0"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    ctx_.InitVars();
    clVarContext named;
    std::map<std::string, VarSlot> keptSlots;  // one per key, kept across the steps
    for (const KeptSlotStep& step : steps) {
      step.before(ctx_);
      step.before(named);
      const VarKey key(step.name);
      calls_.clear();
      kind.keyed(ctx_, key, keptSlots[key.Name()], step);
      const std::vector<WriterCall> keyedCalls = std::exchange(calls_, {});
      kind.named(named, step);
      EXPECT_EQ(ctx_.Serialized(), named.Serialized()) << step.what;
      ASSERT_EQ(keyedCalls.size(), calls_.size()) << step.what;
      for (size_t call = 0; call < calls_.size(); ++call) {
        EXPECT_EQ(keyedCalls[call].name, calls_[call].name) << step.what;
        EXPECT_EQ(keyedCalls[call].value, calls_[call].value) << step.what;
        EXPECT_EQ(keyedCalls[call].originalValue, calls_[call].originalValue) << step.what;
      }
      const SimpleVar* keyed = ctx_.FindSimpleVar(VarKey("Zahl"));
      const SimpleVar* plain = named.FindSimpleVar(VarKey("Zahl"));
      ASSERT_EQ(keyed != nullptr, plain != nullptr) << step.what;
      if (keyed) {
        EXPECT_EQ(keyed->Name, plain->Name) << step.what;
        EXPECT_EQ(keyed->wholeInText, plain->wholeInText) << step.what;
      }
    }
    EXPECT_EQ(ctx_.GetVar("Zahl"), kind.last);
  }
}

// A text stored over a value, moved in or copied, by name or through a kept
// slot, is what the row then holds, whatever its length beside the value's:
// with a new stamp, its brackets looked at anew and no number kept.
TEST_F(VarContextTest, AStoredTextReplacesTheValueWhateverTheLengths) {
  SysVars().LeavesName = [](std::string_view) { return true; };
  const std::string longText(100, 'x');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12345", "12346"},
      {"7", "[a]"},
      {"[a]", "b]c"},
      {"", ""},
      {"abc", ""},
      {"", "abc"},
      {"0123456789abcdef", "fedcba9876543210"},
      {"0123456789abcdefg", "gfedcba9876543210"},
      {longText, std::string(100, 'y')},
      {"kurz", longText},
      {longText, "kurz"},
  };
  using Store = std::function<void(clVarContext&, const std::string&)>;
  const std::vector<std::pair<const char*, Store>> stores = {
      {"moved in by name", [](clVarContext& c, const std::string& t) { c.SetVar("a", t); }},
      {"copied by name", [](clVarContext& c, const std::string& t) { c.SetPlainVar("a", t); }},
      {"moved in through a slot",
       [](clVarContext& c, const std::string& t) {
         VarSlot slot;
         ASSERT_TRUE(c.SetVarInPlace(VarKey("a"), slot, "a", std::string(t)));
       }},
  };
  for (const auto& [what, store] : stores) {
    for (const auto& [before, after] : cases) {
      SCOPED_TRACE(std::string(what) + ": " + before + " -> " + after);
      clVarContext vars;
      vars.SetNumber("a", 5);
      vars.SetVar("a", before);
      const uint64_t stamp = vars.Vars()[0].stamp;
      EXPECT_EQ(clVarContext::Brackets(vars.Vars()[0]), clVarContext::BracketsIn(before));
      store(vars, after);
      ASSERT_EQ(vars.Vars().size(), 1u);
      const SimpleVar& row = vars.Vars()[0];
      EXPECT_EQ(row.Value, after);
      EXPECT_GT(row.stamp, stamp);
      EXPECT_FALSE(row.wholeInText);
      EXPECT_EQ(clVarContext::Brackets(row), clVarContext::BracketsIn(after));
    }
  }
}

// A loop's counter stepped through its kept key and slot: every step gives the
// sum, the table and the writer's offers the name alone gives.
TEST_F(VarContextTest, ACounterSteppedThroughAKeptSlotAddsWhereItsNameTakesIt) {
  RecordWriter();
  clVarContext named;
  std::map<std::string, VarSlot> keptSlots;  // one per key, kept across the steps
  const auto set = [](const char* value) {
    return [value](clVarContext& vars) { vars.SetVar("i", value, true); };
  };
  const KeptSlotStep steps[] = {
      {"a missing counter", NoChange, "i", 1},
      {"counted on", NoChange, "i", 1},
      {"another case", NoChange, "I", 2},
      {"a fraction", NoChange, "i", 0.25},
      {"down", NoChange, "i", -10},
      {"a text", set("abc"), "i", 1},
      {"a number written by a pass", set("41"), "i", 1},
      {"blanks around", NoChange, " i ", 1},
      {"a dollar", NoChange, "i$", 1},
      {"beyond whole numbers kept", set("999999999999999"), "i", 1},
      {"beyond the single range", set("3E+38"), "i", 1e38},
      {"a whole number beyond the single range", set("-3E+38"), "i", -1e38},
      {"the table emptied", [](clVarContext& vars) { vars.InitVars(); }, "i", 3},
      {"more rows than are scanned", ManyRows(12), "i", 1},
      {"the table read anew", ReadInWith("i", "5"), "i", 1},
      {"the table pushed away", [](clVarContext& vars) { vars.PushPopVariablen(1, ""); }, "i", 1},
      {"and put back", [](clVarContext& vars) { vars.PushPopVariablen(0, ""); }, "i", 1},
  };
  for (const KeptSlotStep& step : steps) {
    step.before(ctx_);
    step.before(named);
    const VarKey key(step.name);
    calls_.clear();
    float keyedSum = 0;
    if (!ctx_.AddToExistingVar(key, keptSlots[key.Name()], step.name, step.number, keyedSum)) {
      keyedSum = ctx_.AddToVar(step.name, step.number);
    }
    const std::vector<WriterCall> keyedCalls = std::exchange(calls_, {});
    EXPECT_EQ(keyedSum, named.AddToVar(step.name, step.number)) << step.what;
    EXPECT_EQ(ctx_.Serialized(), named.Serialized()) << step.what;
    ASSERT_EQ(keyedCalls.size(), calls_.size()) << step.what;
    for (size_t call = 0; call < calls_.size(); ++call) {
      EXPECT_EQ(keyedCalls[call].name, calls_[call].name) << step.what;
      EXPECT_EQ(keyedCalls[call].value, calls_[call].value) << step.what;
    }
  }
  EXPECT_EQ(ctx_.GetVar("i"), "7");
}

// A name the writer says it leaves at once is stored without the offer; the
// others still reach it, with the value as written.
TEST_F(VarContextTest, NamesTheWriterLeavesAtOnceAreStoredWithoutTheOffer) {
  RecordWriter();
  taken_ = {"QZ.TITEL"};
  SysVars().LeavesName = [](std::string_view name) { return name.find('.') == name.npos; };
  ctx_.SetVar(" Summe$", "1", false, "[a]");
  ctx_.SetVar("Qz.Titel", "Hallo", false, "[t]");
  ctx_.SetVar("Liste.Wert", "2", false, "[w]");
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].name, "QZ.TITEL");
  EXPECT_EQ(calls_[0].originalValue, "[t]");
  EXPECT_EQ(calls_[1].trimmedName, "Liste.Wert");
  EXPECT_EQ(calls_[1].originalValue, "[w]");
  EXPECT_EQ(ctx_.Serialized(), ([] {
              clVarContext expected;
              expected.SetVar("Summe", "1", true);
              expected.SetVar("Liste.Wert", "2", true);
              return expected.Serialized();
            }()));
}

TEST_F(VarContextTest, NoSpecialStoresASystemNameAsAVariable) {
  RecordWriter();
  taken_ = {"SYSTEM.EXITCODE"};
  ctx_.SetVar("System.ExitCode", "7", true);
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(ctx_.GetVar("SYSTEM.EXITCODE"), "7");
}

// A value given as a view is stored as SetVar stores it without the writer, also
// when the view is a value of the same table and the table grows meanwhile.
TEST_F(VarContextTest, PlainAssignmentsOfViewsStoreAsSetVarWithoutTheWriter) {
  RecordWriter();
  clVarContext viaSetVar;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a", "1"},   {" B ", "zwei"}, {"c$", "drei"},
      {"A", "neu"}, {"", "nichts"},  {"Ein langer Name", std::string(40, 'x')},
      {"b", ""},    {"  ", "leer"},
  };
  for (const auto& [name, value] : cases) {
    ctx_.SetPlainVar(name, value);
    viaSetVar.SetVar(name, value, true);
  }
  EXPECT_EQ(ctx_.Serialized(), viaSetVar.Serialized());
  EXPECT_TRUE(calls_.empty());
  for (int n = 0; n < 40; ++n) ctx_.SetPlainVar("k" + std::to_string(n), ctx_.Vars()[0].Value);
  EXPECT_EQ(ctx_.GetVar("K0"), "neu");
  EXPECT_EQ(ctx_.GetVar("K39"), "neu");
  EXPECT_EQ(ctx_.Vars().size(), 44u);
}

TEST_F(VarContextTest, AddToVarCreatesAddsAndLeavesTextAlone) {
  EXPECT_EQ(ctx_.AddToVar("Zahl", 3), 0);
  EXPECT_EQ(ctx_.GetVar("Zahl"), "3");
  EXPECT_EQ(ctx_.AddToVar("zahl", 3), 6);
  EXPECT_EQ(ctx_.GetVar("Zahl"), "6");

  ctx_.SetVar("Wort", "abc");
  EXPECT_EQ(ctx_.AddToVar("Wort", 1), 0);
  EXPECT_EQ(ctx_.GetVar("Wort"), "abc");
  ctx_.SetVar("Leer", "");
  EXPECT_EQ(ctx_.AddToVar("Leer", 1), 0);
  EXPECT_EQ(ctx_.GetVar("Leer"), "");
}

TEST_F(VarContextTest, AddToVarRoundsAwayTheBinaryErrorAndWritesTheLocaleSeparator) {
  ctx_.SetVar("x", "0.1");
  EXPECT_FLOAT_EQ(ctx_.AddToVar("x", 0.2), 0.3f);
  EXPECT_EQ(ctx_.GetVar("x"), "0.3");
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  ctx_.SetVar("x", "0,3");
  ctx_.AddToVar("x", 0.2);
  EXPECT_EQ(ctx_.GetVar("x"), "0,5");
  ctx_.AddToVar("y", 1e-16);  // below the 15 decimals
  EXPECT_EQ(ctx_.GetVar("y"), "0");
}

// AddToVar keeps the number it read beside the text; every write of the text and
// every change of the locale's marks makes it read the text again.
TEST_F(VarContextTest, AddToVarReadsTheTextAgainAfterAWriteOrALocaleChange) {
  ctx_.SetVar("n", "5");
  EXPECT_EQ(ctx_.AddToVar("n", 1), 6);
  ctx_.SetVar("n", "10");  // an assignment between two passes of a loop
  EXPECT_EQ(ctx_.AddToVar("n", 1), 11);
  EXPECT_EQ(ctx_.GetVar("n"), "11");
  ctx_.SetVar("n", "abc");
  EXPECT_EQ(ctx_.AddToVar("n", 1), 0);
  EXPECT_EQ(ctx_.GetVar("n"), "abc");
  ctx_.SetVar("n", "1.234,5");  // no number with English marks
  EXPECT_EQ(ctx_.AddToVar("n", 1), 0);
  EXPECT_EQ(ctx_.GetVar("n"), "1.234,5");
  SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(ctx_.AddToVar("n", 1), 1235.5f);
  EXPECT_EQ(ctx_.GetVar("n"), "1235,5");
}

// A counter keeps the sum it wrote instead of reading its text again; each pass
// must still give what a variable freshly set to the same text gives.
TEST_F(VarContextTest, AddToVarKeepsTheSumAsItsTextReadsBack) {
  struct Case {
    const char* start;
    double step;
  };
  for (const Case& c : {Case{"-2", 1}, Case{"999999999999998", 1}, Case{"-999999999999998", -1},
                        Case{"1", -0.5}, Case{"0", 0.25}}) {
    ctx_.SetVar("z", c.start);
    for (int pass = 0; pass < 4; ++pass) {
      const std::string before = ctx_.GetVar("z");
      ctx_.SetVar("frisch", before);
      const float expected = ctx_.AddToVar("frisch", c.step);
      EXPECT_EQ(ctx_.AddToVar("z", c.step), expected) << c.start << " pass " << pass;
      EXPECT_EQ(ctx_.GetVar("z"), ctx_.GetVar("frisch")) << c.start << " pass " << pass;
    }
    // An odd step after the whole ones reads the kept number too.
    ctx_.SetVar("frisch", ctx_.GetVar("z"));
    EXPECT_EQ(ctx_.AddToVar("z", 0.5), ctx_.AddToVar("frisch", 0.5)) << c.start;
    EXPECT_EQ(ctx_.GetVar("z"), ctx_.GetVar("frisch")) << c.start;
  }
}

TEST_F(VarContextTest, AddToVarThatOverflowsChangesNothing) {
  ctx_.SetVar("x", "1E308");
  ExpectFault(err::kOverflow, [&] { ctx_.AddToVar("x", 1e308); });
  EXPECT_EQ(ctx_.GetVar("x"), "1E308");
  EXPECT_EQ(ctx_.AddToVar("x", -1e308), 0);
  EXPECT_EQ(ctx_.GetVar("x"), "0");
}

TEST_F(VarContextTest, RuntimeValuesHaveFourSlots) {
  EXPECT_EQ(ctx_.RuntimeVar(3), "");
  ctx_.RuntimeVar(0, "1");
  ctx_.RuntimeVar(3, "/ziel/datei.txt");
  EXPECT_EQ(ctx_.RuntimeVar(0), "1");
  EXPECT_EQ(ctx_.RuntimeVar(3), "/ziel/datei.txt");
  ExpectFault(err::kSubscript, [&] { ctx_.RuntimeVar(4); });
  ExpectFault(err::kSubscript, [&] { ctx_.RuntimeVar(-1); });
  ExpectFault(err::kSubscript, [&] { ctx_.RuntimeVar(4, "x"); });
}

TEST_F(VarContextTest, InitVarsEmptiesEveryStoreButKeepsTheLinks) {
  auto parent = std::make_shared<clVarContext>();
  auto outer = std::make_shared<clVarContext>();
  ctx_.ParentContext = parent;
  ctx_.LVParentContext = outer;
  Media().LoadPictureByName = [](const std::string&, int32_t&, int16_t&) { return true; };
  ctx_.SetVar("a", "1");
  ASSERT_TRUE(ctx_.SetImgVar("bild", "x.png"));
  ASSERT_TRUE(ctx_.ParaValues.Add("id", {"1"}));
  ASSERT_TRUE(ctx_.Stacks().Add(kStdID, nullptr));
  ASSERT_TRUE(ctx_.Arrays().Add("Preise", nullptr));
  ASSERT_TRUE(ctx_.Records().Add("r", nullptr));
  ASSERT_TRUE(ctx_.FlagSets().Add("f", nullptr));
  ctx_.RuntimeVar(2, "/quelle");
  CountDragDropResets();

  ctx_.InitVars();
  EXPECT_TRUE(ctx_.Vars().empty());
  EXPECT_EQ(ctx_.GetVar("a"), "");
  EXPECT_TRUE(ctx_.PictureVars().empty());
  EXPECT_TRUE(ctx_.ParaValues.empty());
  EXPECT_TRUE(ctx_.Stacks().empty());
  EXPECT_TRUE(ctx_.Arrays().empty());
  EXPECT_TRUE(ctx_.Records().empty());
  EXPECT_TRUE(ctx_.FlagSets().empty());
  EXPECT_EQ(ctx_.RuntimeVar(2), "");
  EXPECT_EQ(dragDropResets_, 1);
  EXPECT_EQ(ctx_.ParentContext.lock(), parent);
  EXPECT_EQ(ctx_.LVParentContext, outer);

  ctx_.InitCols();
  EXPECT_TRUE(ctx_.ParentContext.expired());
  EXPECT_EQ(ctx_.LVParentContext, outer);
  EXPECT_EQ(dragDropResets_, 2);
}

// A new context for a local scope, a function call or a script object must leave
// the drag-and-drop record of a drop that is being handled as it is.
TEST_F(VarContextTest, CreatingAContextTouchesNoProgramState) {
  CountDragDropResets();
  clScriptContext script;
  const auto local = std::make_shared<clVarContext>();
  local->LVParentContext = script.Variables;
  script.Variables = local;
  script.Reset();
  EXPECT_EQ(dragDropResets_, 0);
}

TEST_F(VarContextTest, ScriptInitVarsEmptiesTheOutermostScopeBehindOpenLocalScopes) {
  clScriptContext script;
  const auto outer = script.Variables;
  outer->SetVar("alt", "1");
  const auto local = std::make_shared<clVarContext>();
  local->LVParentContext = outer;
  local->SetVar("lokal", "2");
  script.Variables = local;

  script.InitVars();
  EXPECT_EQ(script.Variables, outer);
  EXPECT_TRUE(outer->Vars().empty());
  EXPECT_TRUE(local->Vars().empty());
}

TEST_F(VarContextTest, LookupsNeverFollowTheLinks) {
  auto outer = std::make_shared<clVarContext>();
  outer->SetVar("x",
                "au\xDF"
                "en");
  clVarContext local;
  local.LVParentContext = outer;
  local.ParentContext = outer;
  EXPECT_EQ(local.GetVar("x"), "");
  local.SetVar("x", "innen");
  EXPECT_EQ(local.AddToVar("x", 1), 0);
  EXPECT_EQ(outer->GetVar("x"),
            "au\xDF"
            "en");
  EXPECT_EQ(local.GetVar("x"), "innen");
}

TEST_F(VarContextTest, CallParametersByIdInTheOrderOfTheCalls) {
  ASSERT_TRUE(ctx_.ParaValues.Add("Aussen", {"1", "2"}));
  ASSERT_TRUE(ctx_.ParaValues.Add("Innen", {"3"}));
  EXPECT_FALSE(ctx_.ParaValues.Add("INNEN", {"4"}));
  ASSERT_NE(ctx_.ParaValues.Find("aussen"), nullptr);
  EXPECT_EQ(*ctx_.ParaValues.Find("aussen"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(ctx_.ParaValues.Entries().back().Key, "Innen");

  ctx_.KillParaValues("AUSSEN");
  ctx_.KillParaValues("fehlt");
  ASSERT_EQ(ctx_.ParaValues.size(), 1u);
  EXPECT_EQ(ctx_.ParaValues.Find("Aussen"), nullptr);
  ASSERT_NE(ctx_.ParaValues.Find("innen"), nullptr);
  EXPECT_EQ(ctx_.ParaValues.Find("innen")->front(), "3");
}

// Keeps every removed item for its room.
struct KeepsAll {
  bool operator()(int) const { return true; }
};

// Small collections are searched entry by entry, larger ones through an index;
// every step must find what the other form finds, across the change of form and
// back after removals, also where removed entries are kept for their room.
template <class Collection>
void ExpectFindAddAndRemoveAlike() {
  Collection collection;
  std::vector<std::string> expected;
  for (int n = 0; n < 20; ++n) {
    const std::string key = "Key" + std::to_string(n);
    ASSERT_TRUE(collection.Add(key, n)) << key;
    EXPECT_FALSE(collection.Add(UpperAnsi(key), -1)) << key;
    expected.push_back(key);
    for (int m = 0; m <= n; ++m) {
      const int* found = collection.Find("KEY" + std::to_string(m));
      ASSERT_NE(found, nullptr) << n << " " << m;
      EXPECT_EQ(*found, m);
    }
    EXPECT_EQ(collection.Find("key" + std::to_string(n + 1)), nullptr);
  }
  // Removed from the middle, the front and the end: the rest keep their order
  // and are found at their new places.
  for (const char* removed : {"key10", "KEY0", "Key19", "key3"}) {
    ASSERT_TRUE(collection.Remove(removed)) << removed;
    EXPECT_FALSE(collection.Remove(removed)) << removed;
    std::erase_if(expected, [&](const std::string& key) { return EqualsNoCase(key, removed); });
  }
  ASSERT_EQ(collection.size(), expected.size());
  for (size_t at = 0; at < expected.size(); ++at) {
    EXPECT_EQ(collection.Entries()[at].Key, expected[at]);
    const int* found = collection.Find(expected[at]);
    ASSERT_NE(found, nullptr) << expected[at];
    EXPECT_EQ(*found, collection.Entries()[at].Value);
  }
  EXPECT_TRUE(collection.Add("key10", 100));
  EXPECT_EQ(collection.Entries().back().Key, "key10");
  collection.Clear();
  EXPECT_TRUE(collection.empty());
  EXPECT_EQ(collection.Find("Key5"), nullptr);
  EXPECT_TRUE(collection.Add("Key5", 5));
  ASSERT_NE(collection.Find("key5"), nullptr);
  EXPECT_EQ(*collection.Find("key5"), 5);
}

TEST_F(VarContextTest, KeyedCollectionsOfAnySizeFindAddAndRemoveAlike) {
  ExpectFindAddAndRemoveAlike<KeyedCollection<int>>();
  ExpectFindAddAndRemoveAlike<KeyedCollection<int, KeepsAll>>();
}

// A collection made, or moved, takes a stamp no other had: one that takes the
// place of an ended one is never taken for it.
TEST_F(VarContextTest, AKeyedCollectionMadeOrMovedHasAStampNoneHadBefore) {
  KeyedCollection<int> first;
  ASSERT_TRUE(first.Add("a", 1));
  const uint64_t filled = first.Stamp();
  KeyedCollection<int> moved(std::move(first));
  std::set<uint64_t> stamps = {filled, moved.Stamp()};
  EXPECT_TRUE(stamps.insert(first.Stamp()).second);
  KeyedCollection<int> assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(stamps.insert(assigned.Stamp()).second);
  EXPECT_TRUE(stamps.insert(moved.Stamp()).second);
  EXPECT_TRUE(stamps.insert(KeyedCollection<int>().Stamp()).second);
  EXPECT_EQ(*assigned.Find("A"), 1);
}

// Keeps a removed item for its room when it is above zero.
struct KeepsPositive {
  bool operator()(int item) const { return item > 0; }
};

// One step on a keyed collection. kFill takes an entry to fill through AddToFill:
// in a collection that keeps rooms the item given is `value` (what the room's
// removed entry left, 0 for a new room), in one that keeps none always 0.
struct CollectionStep {
  enum Op { kAdd, kFill, kRemove, kClear } op;
  std::string key;
  int value = 0;
};
using CollectionSteps = std::vector<CollectionStep>;

// The same step on the keys prefix0, prefix1... in turn, the values counting up.
CollectionSteps InTurn(CollectionStep::Op op, const std::string& prefix, int count,
                       int firstValue = 0) {
  CollectionSteps steps;
  for (int n = 0; n < count; ++n) steps.push_back({op, prefix + std::to_string(n), firstValue + n});
  return steps;
}

CollectionSteps operator+(CollectionSteps front, const CollectionSteps& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

// Runs the steps on a collection and on a plain list beside it: after every step
// the collection shows exactly the list's entries, in order, each found by its
// key in any case, and no key of a removed entry is found. A step that changed
// the entries gives the collection a stamp it never had; one that changed
// nothing keeps the stamp.
template <class Collection>
void ExpectStepsAsAList(const CollectionSteps& steps, bool keepsRooms) {
  using Entries = std::vector<std::pair<std::string, int>>;
  Collection collection;
  Entries expected;
  std::set<uint64_t> stamps = {collection.Stamp()};
  for (size_t n = 0; n < steps.size(); ++n) {
    const uint64_t stampBefore = collection.Stamp();
    const Entries expectedBefore = expected;
    const CollectionStep& step = steps[n];
    SCOPED_TRACE("step " + std::to_string(n) + " " + step.key);
    const auto listed = std::find_if(expected.begin(), expected.end(), [&](const auto& entry) {
      return EqualsNoCase(entry.first, step.key);
    });
    const bool present = listed != expected.end();
    switch (step.op) {
      case CollectionStep::kAdd:
        EXPECT_EQ(collection.Add(step.key, step.value), !present);
        if (!present) expected.emplace_back(step.key, step.value);
        break;
      case CollectionStep::kFill: {
        int* item = collection.AddToFill(step.key);
        ASSERT_EQ(item != nullptr, !present);
        if (!item) break;
        EXPECT_EQ(*item, keepsRooms ? step.value : 0);
        *item = 1000 + static_cast<int>(n);
        expected.emplace_back(step.key, *item);
        break;
      }
      case CollectionStep::kRemove:
        EXPECT_EQ(collection.Remove(step.key), present);
        if (present) expected.erase(listed);
        break;
      case CollectionStep::kClear:
        collection.Clear();
        expected.clear();
        break;
    }
    ASSERT_EQ(collection.size(), expected.size());
    EXPECT_EQ(collection.empty(), expected.empty());
    Entries shown;
    for (const auto& entry : collection.Entries()) shown.emplace_back(entry.Key, entry.Value);
    EXPECT_EQ(shown, expected);
    if (expected != expectedBefore) {
      EXPECT_TRUE(stamps.insert(collection.Stamp()).second);
    } else if (step.op != CollectionStep::kClear) {
      EXPECT_EQ(collection.Stamp(), stampBefore);
    }
    for (const CollectionStep& used : steps) {
      const auto entry = std::find_if(expected.begin(), expected.end(), [&](const auto& e) {
        return EqualsNoCase(e.first, used.key);
      });
      const int* found = collection.Find(UpperAnsi(used.key));
      if (entry == expected.end()) {
        EXPECT_EQ(found, nullptr) << used.key;
      } else {
        ASSERT_NE(found, nullptr) << used.key;
        EXPECT_EQ(*found, entry->second) << used.key;
      }
    }
  }
}

// Removed entries may leave their rooms behind the live ones; whatever rooms a
// collection keeps, it shows, finds and refuses exactly what a plain list of
// its live entries would.
TEST_F(VarContextTest, KeyedCollectionsShowOnlyTheirLiveEntries) {
  using Step = CollectionStep;
  struct Case {
    const char* name;
    CollectionSteps steps;
  };
  const std::vector<Case> cases = {
      {"removed in the middle",
       InTurn(Step::kAdd, "k", 5, 1) + CollectionSteps{{Step::kRemove, "K2"},
                                                       {Step::kRemove, "k1"},
                                                       {Step::kFill, "k9", 2},
                                                       {Step::kFill, "k8", 3},
                                                       {Step::kFill, "k7", 0}}},
      {"cleared, then fewer added",
       InTurn(Step::kAdd, "a", 4, 1) +
           CollectionSteps{{Step::kClear, ""}, {Step::kFill, "b", 1}, {Step::kFill, "c", 2}}},
      {"cleared, then more added", InTurn(Step::kAdd, "a", 2, 1) +
                                       CollectionSteps{{Step::kClear, ""}} +
                                       InTurn(Step::kAdd, "a", 5, 10) +
                                       CollectionSteps{{Step::kClear, ""},
                                                       {Step::kFill, "x", 10},
                                                       {Step::kFill, "y", 11},
                                                       {Step::kFill, "z", 12},
                                                       {Step::kFill, "w", 13},
                                                       {Step::kFill, "v", 0}}},
      {"keys differing in case", CollectionSteps{{Step::kAdd, "Eins", 1},
                                                 {Step::kAdd, "EINS", 2},
                                                 {Step::kFill, "eins", 0},
                                                 {Step::kAdd, "\xC4pfel", 3},
                                                 {Step::kRemove, "eINs"},
                                                 {Step::kFill, "EINS", 1},
                                                 {Step::kRemove, "EINS"},
                                                 {Step::kAdd, "eins", 4},
                                                 {Step::kClear, ""},
                                                 {Step::kFill, "\xC4PFEL", 3}}},
      {"past the indexed size and back",
       InTurn(Step::kAdd, "key", 12, 1) +
           CollectionSteps{{Step::kRemove, "KEY3"},
                           {Step::kRemove, "key11"},
                           {Step::kFill, "key3", 12},
                           {Step::kAdd, "KEY12", 40},
                           {Step::kRemove, "key0"},
                           {Step::kClear, ""}} +
           InTurn(Step::kAdd, "key", 10, 20) +
           CollectionSteps{{Step::kRemove, "key9"}, {Step::kRemove, "key4"}}},
      {"a kept room reused under another key", CollectionSteps{{Step::kAdd, "alt", 7},
                                                               {Step::kRemove, "ALT"},
                                                               {Step::kFill, "neu", 7},
                                                               {Step::kAdd, "alt", 8}}},
      {"more rooms left than are kept", InTurn(Step::kAdd, "r", 6, 1) +
                                            InTurn(Step::kRemove, "r", 6) +
                                            CollectionSteps{{Step::kFill, "s", 4},
                                                            {Step::kFill, "t", 3},
                                                            {Step::kFill, "u", 2},
                                                            {Step::kFill, "v", 1},
                                                            {Step::kFill, "w", 0}}},
      {"items not worth keeping leave no room", CollectionSteps{{Step::kAdd, "a", 1},
                                                                {Step::kAdd, "b", -2},
                                                                {Step::kAdd, "c", 3},
                                                                {Step::kAdd, "d", -4},
                                                                {Step::kClear, ""},
                                                                {Step::kFill, "e", 1},
                                                                {Step::kFill, "f", 3},
                                                                {Step::kFill, "g", 0},
                                                                {Step::kAdd, "h", -5},
                                                                {Step::kRemove, "h"},
                                                                {Step::kFill, "i", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      SCOPED_TRACE("keeping no room");
      ExpectStepsAsAList<KeyedCollection<int>>(c.steps, false);
    }
    {
      SCOPED_TRACE("keeping rooms");
      ExpectStepsAsAList<KeyedCollection<int, KeepsPositive>>(c.steps, true);
    }
  }
}

// A collection that keeps no room (stacks, arrays, records, flag sets) lets go
// of a removed item at once, so that its owner is gone when the entry is; a
// collection moved away leaves an empty one behind that takes new entries.
TEST_F(VarContextTest, AKeyedCollectionKeepingNoRoomLetsGoOfRemovedItemsAtOnce) {
  const std::vector<std::shared_ptr<int>> items = {
      std::make_shared<int>(1), std::make_shared<int>(2), std::make_shared<int>(3),
      std::make_shared<int>(4)};
  KeyedCollection<std::shared_ptr<int>> collection;
  for (size_t n = 0; n < items.size(); ++n)
    ASSERT_TRUE(collection.Add("Item" + std::to_string(n), items[n]));
  const auto holders = [&] {
    std::vector<long> counts;
    for (const auto& item : items) counts.push_back(item.use_count());
    return counts;
  };
  EXPECT_EQ(holders(), (std::vector<long>{2, 2, 2, 2}));
  ASSERT_TRUE(collection.Remove("ITEM1"));
  EXPECT_EQ(holders(), (std::vector<long>{2, 1, 2, 2}));
  ASSERT_TRUE(collection.Remove("item3"));
  EXPECT_EQ(holders(), (std::vector<long>{2, 1, 2, 1}));
  ASSERT_TRUE(collection.Add("Item1", items[1]));
  EXPECT_EQ(holders(), (std::vector<long>{2, 2, 2, 1}));

  KeyedCollection<std::shared_ptr<int>> moved = std::move(collection);
  EXPECT_TRUE(collection.empty());
  EXPECT_TRUE(collection.Entries().empty());
  EXPECT_EQ(collection.Find("item0"), nullptr);
  ASSERT_TRUE(collection.Add("Item0", items[3]));
  EXPECT_EQ(collection.size(), 1u);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_EQ(holders(), (std::vector<long>{2, 2, 2, 2}));

  // Moved over a collection, whose own items go.
  collection = std::move(moved);
  EXPECT_EQ(collection.size(), 3u);
  EXPECT_EQ(holders(), (std::vector<long>{2, 2, 2, 1}));
  EXPECT_TRUE(moved.empty());
  EXPECT_TRUE(moved.Entries().empty());
  ASSERT_TRUE(moved.Add("Item2", items[2]));
  EXPECT_EQ(moved.Entries().front().Value, items[2]);
  collection.Clear();
  EXPECT_TRUE(collection.empty());
  EXPECT_EQ(holders(), (std::vector<long>{1, 1, 2, 1}));
}

// A call's parameter list leaves its room to the next call's list when it holds
// a few short texts: the next list is made in it, under its own key, and the
// list's texts are there for the caller to write over, whether the call removed
// its list or its whole scope was emptied. Any other list goes.
TEST_F(VarContextTest, AParameterListOfAFewShortTextsLeavesItsRoomToTheNext) {
  struct Case {
    const char* name;
    clVarContext::ParameterList removed;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"short texts", {"1", "zwei", std::string(200, 'x')}, true},
      {"no texts", {}, true},
      {"a large text", {"1", std::string(1000, 'x')}, false},
      {"many texts", clVarContext::ParameterList(9, "p"), false},
  };
  // Removed under its key beside another list, or with the whole scope emptied.
  for (const bool emptied : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (emptied ? ", scope emptied" : ", removed"));
      clVarContext scope;
      if (!emptied) {
        ASSERT_TRUE(scope.ParaValues.Add("Aussen", {"a"}));
      }
      ASSERT_TRUE(scope.ParaValues.Add("Eins", c.removed));
      if (emptied) {
        scope.EmptyForReuse();
      } else {
        scope.KillParaValues("eins");
      }
      EXPECT_EQ(scope.ParaValues.Find("Eins"), nullptr);
      clVarContext::ParameterList* next = scope.ParaValues.AddToFill("EINS");
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(*next, c.kept ? c.removed : clVarContext::ParameterList());
      *next = {"neu"};
      EXPECT_EQ(scope.ParaValues.AddToFill("eins"), nullptr);
      ASSERT_EQ(scope.ParaValues.size(), emptied ? 1u : 2u);
      EXPECT_EQ(scope.ParaValues.Entries().back().Key, "EINS");
      EXPECT_EQ(*scope.ParaValues.Find("Eins"), clVarContext::ParameterList{"neu"});
      if (!emptied) {
        EXPECT_EQ(*scope.ParaValues.Find("aussen"), clVarContext::ParameterList{"a"});
      }
    }
  }
}

// A call's scope is taken from the scopes of ended calls where one is free: it
// must start as empty as a new context, and a link to the ended scope must not
// reach the new one, although the new one may be the same object.
TEST_F(VarContextTest, ACallScopeStartsEmptyWhateverTheEndedScopeHeld) {
  CountDragDropResets();
  ScopeLink ended;
  const clVarContext* endedObject = nullptr;
  {
    std::shared_ptr<clVarContext> scope = NewCallScope();
    endedObject = scope.get();
    ended = scope;
    auto caller = std::make_shared<clVarContext>();
    scope->ParentContext = caller;
    scope->LVParentContext = caller;
    for (const char* name : {"Eins.ParameterAnzahl", "Eins.Parameter(1)", "a", "Langer Name"}) {
      scope->SetVar(name, "wert", true);
    }
    ASSERT_TRUE(scope->ParaValues.Add("Eins", {"1"}));
    ASSERT_TRUE(scope->Stacks().Add(kStdID, nullptr));
    scope->RuntimeVar(2, "/quelle");
    scope->PushPopVariablen(1, "");
    EndCallScope(std::move(scope));
  }
  EXPECT_TRUE(ended.expired());
  for (int call = 0; call < 3; ++call) {
    std::shared_ptr<clVarContext> scope = NewCallScope();
    // The ended scope's object serves the next call.
    EXPECT_EQ(scope.get(), endedObject);
    EXPECT_TRUE(ended.expired());
    EXPECT_TRUE(scope->Vars().empty());
    EXPECT_TRUE(scope->ParaValues.empty());
    EXPECT_TRUE(scope->Stacks().empty());
    EXPECT_TRUE(scope->ParentContext.expired());
    EXPECT_EQ(scope->LVParentContext, nullptr);
    EXPECT_EQ(scope->RuntimeVar(2), "");
    // Restoring finds nothing saved: the ended scope's saved set went with it.
    scope->PushPopVariablen(0, "");
    EXPECT_TRUE(scope->Vars().empty());
    // Names of other lengths than the ended scope's are stored as given.
    const std::vector<std::string> names = {"b", "Zwei.Parameter(12)", "c$", " d "};
    for (const std::string& name : names) scope->SetVar(name, name, true);
    ASSERT_EQ(scope->Vars().size(), names.size());
    EXPECT_EQ(scope->Vars()[0].Name, "b");
    EXPECT_EQ(scope->Vars()[1].Name, "Zwei.Parameter(12)");
    EXPECT_EQ(scope->Vars()[2].Name, "c");
    EXPECT_EQ(scope->Vars()[3].Name, "d");
    EXPECT_EQ(scope->GetVar("ZWEI.PARAMETER(12)"), "Zwei.Parameter(12)");
    ended = scope;
    EXPECT_FALSE(ended.expired());
    EndCallScope(std::move(scope));
  }
  EXPECT_EQ(dragDropResets_, 0);
}

// A scope still held elsewhere when its call ends goes on for its holder as it
// stands, links to it still reach it, and the next call gets a scope of its own.
TEST_F(VarContextTest, AnEndedScopeHeldElsewhereStaysAsItIs) {
  std::shared_ptr<clVarContext> scope = NewCallScope();
  scope->SetVar("a", "1", true);
  ASSERT_TRUE(scope->ParaValues.Add("Eins", {"1"}));
  const std::shared_ptr<clVarContext> holder = scope;
  const ScopeLink link = scope;
  EndCallScope(std::move(scope));
  EXPECT_EQ(scope, nullptr);
  EXPECT_EQ(link.lock(), holder);
  EXPECT_EQ(holder->GetVar("a"), "1");
  EXPECT_NE(holder->ParaValues.Find("Eins"), nullptr);
  const std::shared_ptr<clVarContext> next = NewCallScope();
  EXPECT_NE(next, holder);
  EXPECT_TRUE(next->Vars().empty());
}

// The rows a call binds into its fresh scope: written into the rows an ended
// call laid out under the same layout, or added by name, they give the same
// table; whatever changed a laid-out name, the table is not empty, or the
// layout is another, the values are not written over the kept rows.
TEST_F(VarContextTest, RowsLaidOutByAnEndedCallTakeTheValuesOfTheNext) {
  SysVars().LeavesName = [](std::string_view) { return true; };
  const std::vector<std::string_view> names = {"Eins.Parameter", "Eins.ParameterAnzahl",
                                               "Eins.Parameter(1)", "a"};
  // What the table gives for each row: name, value, kept whole number.
  const auto table = [](const clVarContext& scope) {
    std::vector<std::string> rows;
    for (const SimpleVar& var : scope.Vars()) {
      rows.push_back(var.Name + "=" + var.Value +
                     (var.wholeInText ? "#" + FormatNumber(var.number) : std::string()));
    }
    return rows;
  };
  const auto added = [&](const std::vector<std::string_view>& values) {
    clVarContext fresh;
    fresh.AddPlainRows(clVarContext::NewRowLayout(), names, values, 3);
    return table(fresh);
  };
  struct Case {
    const char* name;
    std::function<void(clVarContext&)> between;  // after the first call's rows
    bool laidOut;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](clVarContext&) {}, true},
      {"a value written over", [](clVarContext& s) { s.SetVar("a", "12345", true); }, true},
      {"a row added behind", [](clVarContext& s) { s.SetVar("b", "x", true); }, true},
      {"a name written in another case", [](clVarContext& s) { s.SetVar("A", "1", true); }, false},
      {"a number stored in another case", [](clVarContext& s) { s.SetNumber("EINS.PARAMETER", 2); },
       false},
      {"an append in another case", [](clVarContext& s) { EXPECT_TRUE(s.AppendToVar("A", "x")); },
       false},
      {"the table read from a text", [](clVarContext& s) { s.Serialized(s.Serialized()); }, false},
      {"the table set aside and brought back",
       [](clVarContext& s) {
         s.PushPopVariablen(1, "");
         s.PushPopVariablen(0, "");
       },
       false},
  };
  // Values a calculation reads as written whole numbers from the row given on,
  // and values it must not: a sign, a leading zero, minus zero, a fraction, an
  // exponent, sixteen digits, nothing, a character past the digits, a long
  // text. A value as long as the one before is written into its room.
  const std::vector<std::vector<std::string_view>> calls = {
      {"7", "1", "7", "7"},
      {"-12;3", "2", "-12", "-12"},
      {"+1", "1", "+1", "+1"},
      {"01", "1", "01", "01"},
      {"-0", "1", "-0", "-0"},
      {"1.5", "1", "0", "1,5"},
      {"1e3", "1", "1e3", "1e3"},
      {"12x", "1", "12x", "12x"},
      {"", "0", "", "1234567890123456"},
      {"0", "1", "0", "0"},
      {"x", "1", "x", "999999999999999"},
      {"y", "1", "y", "-999999999999999"},
      {"z", "1", "z", "-99999999999999x"},
      {"lang", "1", "lang", "ein Wert, länger als sechzehn Zeichen, ohne Zahl"},
      {"-5", "1", "-5", "-5"},
  };
  // The number row 3 of each call is kept as, where it is one.
  const std::map<std::string_view, std::string> keptNumbers = {
      {"7", "7"},
      {"-12", "-12"},
      {"0", "0"},
      {"999999999999999", "999999999999999"},
      {"-999999999999999", "-999999999999999"},
      {"-5", "-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clVarContext scope;
    const uint64_t layout = clVarContext::NewRowLayout();
    scope.AddPlainRows(layout, names, calls[0], 3);
    c.between(scope);
    scope.EmptyForReuse();
    for (const std::vector<std::string_view>& values : calls) {
      SCOPED_TRACE(std::string(values[3]));
      // Another layout, or rows in the table, are never written over.
      EXPECT_FALSE(scope.AddLaidOutRows(clVarContext::NewRowLayout(), values, 3));
      // Rows added by name are laid out again for the calls after.
      const bool laidOut = scope.AddLaidOutRows(layout, values, 3);
      EXPECT_EQ(laidOut, c.laidOut || &values != &calls.front());
      if (!laidOut) scope.AddPlainRows(layout, names, values, 3);
      EXPECT_EQ(table(scope), added(values));
      const auto kept = keptNumbers.find(values[3]);
      EXPECT_EQ(table(scope)[3], "a=" + std::string(values[3]) +
                                     (kept == keptNumbers.end() ? "" : "#" + kept->second));
      EXPECT_EQ(scope.GetVar("EINS.PARAMETER(1)"), values[2]);
      EXPECT_FALSE(scope.AddLaidOutRows(layout, values, 3));
      // A row laid out takes a new stamp, as an added one does.
      const uint64_t stamp = scope.Vars()[3].stamp;
      scope.EmptyForReuse();
      ASSERT_TRUE(scope.AddLaidOutRows(layout, values, 3));
      EXPECT_GT(scope.Vars()[3].stamp, stamp);
      EXPECT_EQ(table(scope), added(values));
      // More rows than were laid out are not.
      scope.EmptyForReuse();
      const std::vector<std::string_view> more = {"1", "1", "1", "1", "1"};
      EXPECT_FALSE(scope.AddLaidOutRows(layout, more, 3));
    }
  }
}

// A slot that asked the first table for the key, then asked a table the
// maker fills: it finds what is expected (nullptr: nothing) twice, a row of the
// name added then, and the first table's answer again.
void ExpectSlotCarriedOver(clVarContext& first, const VarKey& key,
                           const std::function<void(clVarContext&)>& make, const char* expected) {
  VarSlot slot;
  const std::string* firstFound = first.FindVar(key, slot);
  const std::string firstValue = firstFound ? *firstFound : "";
  clVarContext other;
  make(other);
  const std::string* found = other.FindVar(key, slot);
  ASSERT_EQ(found != nullptr, expected != nullptr);
  if (found) {
    EXPECT_EQ(*found, expected);
  }
  EXPECT_EQ(other.FindVar(key, slot), found);
  other.SetVar(key.Name(), "neu", true);
  const std::string* added = other.FindVar(key, slot);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(*added, "neu");
  const std::string* back = first.FindVar(key, slot);
  ASSERT_EQ(back != nullptr, firstFound != nullptr);
  if (back) {
    EXPECT_EQ(*back, firstValue);
  }
}

// A slot that found a name among rows a call laid out finds it at its row in
// any table laid out alike, and by its name wherever the rows are no longer
// what the layout put there. A slot that missed a name among rows that are all
// laid-out rows misses it in any table that holds just the rows laid out alike,
// and finds it by its name wherever the table holds anything more or else.
TEST_F(VarContextTest, ASlotOfLaidOutRowsFindsItsNameWhereverTheTableStandsNow) {
  using Texts = std::vector<std::string_view>;
  const Texts names = {"Eins.Parameter", "Eins.ParameterAnzahl", "Eins.Parameter(1)", "a"};
  const uint64_t layout = clVarContext::NewRowLayout();
  struct Case {
    const char* name;
    std::function<void(clVarContext&)> make;
    // What the slots find (nullptr: none): of "A", which the first table
    // holds, and of "B", which it does not.
    const char* foundA;
    const char* foundB;
  };
  const auto laidOut = [&](clVarContext& s, std::string_view value) {
    s.AddPlainRows(layout, names, Texts{"1", "1", "1", value}, 3);
  };
  const std::vector<Case> cases = {
      {"laid out alike", [&](clVarContext& s) { laidOut(s, "w"); }, "w", nullptr},
      {"laid out alike again",
       [&](clVarContext& s) {
         laidOut(s, "v");
         s.EmptyForReuse();
         EXPECT_TRUE(s.AddLaidOutRows(layout, Texts{"1", "1", "1", "w"}, 3));
       },
       "w", nullptr},
      {"laid out alike, a name added behind",
       [&](clVarContext& s) {
         laidOut(s, "w");
         s.SetVar("b", "hinten", true);
       },
       "w", "hinten"},
      {"emptied after the layout",
       [&](clVarContext& s) {
         laidOut(s, "v");
         s.EmptyForReuse();
       },
       nullptr, nullptr},
      {"other names in the rows of the layout",
       [&](clVarContext& s) {
         laidOut(s, "v");
         s.EmptyForReuse();
         for (const char* name : {"x", "y", "a", "b"}) s.SetVar(name, name, true);
       },
       "a", "b"},
      {"another layout",
       [&](clVarContext& s) {
         s.AddPlainRows(clVarContext::NewRowLayout(), Texts{"a", "b", "c", "d"},
                        Texts{"w", "x", "y", "z"}, 0);
       },
       "w", "x"},
      {"no layout", [&](clVarContext& s) { s.SetVar("b", "x", true); }, nullptr, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [key, found] : {std::pair{"A", c.foundA}, std::pair{"B", c.foundB}}) {
      SCOPED_TRACE(key);
      clVarContext first;
      laidOut(first, "erste");
      ExpectSlotCarriedOver(first, VarKey(key), c.make, found);
    }
  }
}

// A routine's own variables added behind the rows its call bound are laid out
// with them: a slot finds one at its row in any scope where the same names were
// added in the same order, and by its name wherever they were not.
TEST_F(VarContextTest, RowsAddedBehindLaidOutRowsAreFoundAlikeInEveryScopeThatAddedThemAlike) {
  using Texts = std::vector<std::string_view>;
  const Texts names = {"Eins.Parameter", "Eins.ParameterAnzahl", "Eins.Parameter(1)", "n"};
  const uint64_t layout = clVarContext::NewRowLayout();
  const auto bind = [&](clVarContext& s) {
    if (!s.AddLaidOutRows(layout, Texts{"1", "1", "1", "5"}, 3)) {
      s.AddPlainRows(layout, names, Texts{"1", "1", "1", "5"}, 3);
    }
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> added;  // behind the bound rows
    const char* found;                                       // of "b"; nullptr: none
  };
  const std::vector<Case> cases = {
      {"added alike", {{"a", "4"}, {"b", "3"}}, "3"},
      {"added in the other order", {{"b", "2"}, {"a", "1"}}, "2"},
      {"in another case", {{"a", "4"}, {"B", "6"}}, "6"},
      {"another name before it", {{"c", "4"}, {"b", "7"}}, "7"},
      {"not added", {{"a", "4"}}, nullptr},
      {"more added", {{"a", "4"}, {"b", "8"}, {"c", "9"}}, "8"},
  };
  clVarContext first;
  bind(first);
  first.SetVar("a", "4", true);
  first.SetVar("b", "erste", true);
  const VarKey key("B");
  VarSlot slot;
  ASSERT_NE(first.FindVar(key, slot), nullptr);
  // The same scope reused, as the next call of a routine finds it, and a scope
  // of its own.
  clVarContext reused;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (clVarContext* scope : {&reused, static_cast<clVarContext*>(nullptr)}) {
      clVarContext own;
      clVarContext& other = scope ? *scope : own;
      other.EmptyForReuse();
      bind(other);
      for (const auto& [name, value] : c.added) other.SetVar(name, value, true);
      const std::string* found = other.FindVar(key, slot);
      ASSERT_EQ(found != nullptr, c.found != nullptr);
      if (found) {
        EXPECT_EQ(*found, c.found);
      }
      EXPECT_EQ(other.FindVar(key, slot), found);
      EXPECT_EQ(*first.FindVar(key, slot), "erste");
    }
  }
}

// The numbers a routine stores under its own names behind its bound rows are
// laid out in a scope emptied for reuse, where the rows an ended call added
// stand with their layouts, as in a fresh scope of the same names: whatever the
// calls before added, in which order and case, behind which bound rows. Slots
// carried from call to call find what the names find, and both tables list the
// same rows.
TEST_F(VarContextTest, RowsAddedBehindTheBoundRowsOfAReusedScopeAreThoseOfAFreshScope) {
  using Texts = std::vector<std::string_view>;
  const Texts names = {"F.Parameter", "F.ParameterAnzahl", "F.Parameter(1)", "n"};
  const std::array<uint64_t, 2> layouts = {clVarContext::NewRowLayout(),
                                           clVarContext::NewRowLayout()};
  struct Call {
    // Which of the two layouts the call binds, and what it adds behind them.
    size_t layout;
    std::vector<std::pair<std::string_view, double>> added;
  };
  const std::vector<Call> calls = {
      {0, {{"a", 4}, {"b", 3}}},
      {0, {{"a", 21}, {"b", -1}}},             // alike, other lengths
      {0, {{"c", 5}, {"b", 6}}},               // another name before the second
      {0, {{"a", 7}, {"b", 8}}},               // as the first call again
      {0, {{"A", 9}, {"b", 10}}},              // a name in another case
      {1, {{"a", 11}, {"b", 12}}},             // behind other bound rows
      {0, {{"a", 13}}},                        // fewer
      {0, {{"a", 14}, {"b", 15}, {"c", 16}}},  // more
      {0, {{"b", 17}, {"a", 18}}},             // the other order
      {0, {{"a", 19}, {"b", 0.5}}},            // a fraction
      {0, {{"a", 20}, {"b", 22}}},
  };
  const std::vector<VarKey> probes = {VarKey("n"), VarKey("a"), VarKey("b"), VarKey("c")};
  // What one way keeps from call to call: its slots, of the probes and of the
  // stores.
  struct Way {
    std::vector<VarSlot> probed;
    std::map<std::string, VarSlot, std::less<>> stored;
  };
  const auto call = [&](clVarContext& scope, const Call& c, Way& way) {
    const uint64_t layout = layouts[c.layout];
    if (!scope.AddLaidOutRows(layout, Texts{"1", "1", "1", "5"}, 3)) {
      scope.AddPlainRows(layout, names, Texts{"1", "1", "1", "5"}, 3);
    }
    for (const auto& [name, value] : c.added) {
      const VarKey key(name);
      if (!scope.SetNumberInPlace(key, way.stored[std::string(name)], name, value)) {
        scope.SetNumber(name, value);
      }
    }
  };
  clVarContext reused;
  Way reusedWay{std::vector<VarSlot>(probes.size()), {}};
  Way freshWay{std::vector<VarSlot>(probes.size()), {}};
  for (size_t n = 0; n < calls.size(); ++n) {
    SCOPED_TRACE(n);
    reused.EmptyForReuse();
    call(reused, calls[n], reusedWay);
    clVarContext fresh;
    call(fresh, calls[n], freshWay);
    const auto rows = [](const clVarContext& scope) {
      std::vector<std::pair<std::string, std::string>> listed;
      for (const SimpleVar& var : scope.Vars()) listed.emplace_back(var.Name, var.Value);
      return listed;
    };
    EXPECT_EQ(rows(reused), rows(fresh));
    for (size_t p = 0; p < probes.size(); ++p) {
      SCOPED_TRACE(probes[p].Name());
      const std::string* byName = fresh.FindVar(probes[p]);
      const std::string* inReused = reused.FindVar(probes[p], reusedWay.probed[p]);
      const std::string* inFresh = fresh.FindVar(probes[p], freshWay.probed[p]);
      EXPECT_EQ(inFresh, byName);
      ASSERT_EQ(inReused != nullptr, byName != nullptr);
      if (byName) {
        EXPECT_EQ(*inReused, *byName);
      }
    }
  }
}

// An emptied scope keeps its rows' room for the next call's rows; nothing else
// of an ended row may show through: not its name, number, count, brackets or
// stamp.
TEST_F(VarContextTest, ARowMadeInTheRoomOfAnEndedRowStartsAsANewRow) {
  struct Step {
    const char* name;
    std::function<void(clVarContext&)> reuse;
    std::string value;
    double added;  // what AddToVar("a", 1) then gives
    std::string after;
  };
  const std::vector<Step> steps = {
      {"a text where a counted number was", [](clVarContext& c) { c.SetPlainVar("a", "abc"); },
       "abc", 0, "abc"},
      {"a text as long as the ended one", [](clVarContext& c) { c.AddPlainVar("a", "9"); }, "9", 10,
       "10"},
      {"a longer text", [](clVarContext& c) { c.AddPlainVar("a", "12"); }, "12", 13, "13"},
      {"a number stored after a text", [](clVarContext& c) { c.SetNumber("a", 7); }, "7", 8, "8"},
      {"a text counted on by one",
       [](clVarContext& c) {
         c.SetPlainVar("a", "abc");
         c.SetNumber("a", 7);
       },
       "7", 8, "8"},
      {"a text without brackets", [](clVarContext& c) { c.SetVar("a", "ohne", true); }, "ohne", 0,
       "ohne"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clVarContext scope;
    std::vector<uint64_t> endedStamps;
    VarSlot slot;
    for (int call = 0; call < 2; ++call) {
      // The ended call: a counted whole number and a value with brackets.
      scope.SetNumber("a", 5);
      scope.AddToVar("a", 1);
      scope.SetVar("Langer.ParameterName", "x[y]", true);
      ASSERT_NE(scope.FindVar(VarKey("a"), slot), nullptr);
      EXPECT_EQ(clVarContext::Brackets(scope.Vars()[1]), brackets::kOpen | brackets::kClose);
      for (const SimpleVar& var : scope.Vars()) endedStamps.push_back(var.stamp);
      scope.EmptyForReuse();
      EXPECT_TRUE(scope.Vars().empty());
      EXPECT_EQ(scope.FindVar(VarKey("a"), slot), nullptr);
      EXPECT_EQ(scope.FindVar(VarKey("Langer.ParameterName")), nullptr);
      EXPECT_EQ(scope.GetVar("a"), "");
      step.reuse(scope);
      ASSERT_EQ(scope.Vars().size(), 1u);
      const SimpleVar& row = scope.Vars()[0];
      EXPECT_EQ(row.Name, "a");
      EXPECT_EQ(row.Value, step.value);
      EXPECT_EQ(clVarContext::Brackets(row), 0);
      for (uint64_t stamp : endedStamps) EXPECT_NE(row.stamp, stamp);
      EXPECT_EQ(scope.FindVar(VarKey("Langer.ParameterName")), nullptr);
      EXPECT_EQ(scope.AddToVar("a", 1), step.added);
      EXPECT_EQ(scope.GetVar("a"), step.after);
      scope.EmptyForReuse();
    }
  }
}

// A value written into the room of an ended row may view that room itself (a
// text the ended call left): it is stored as it read, whatever its length.
TEST_F(VarContextTest, ARowsValueMayViewTheRoomItIsWrittenInto) {
  for (const size_t from : {size_t{0}, size_t{1}}) {
    SCOPED_TRACE(from);
    clVarContext scope;
    scope.AddPlainVar("a", "wert");
    const std::string* ended = scope.FindVar(VarKey("a"));
    ASSERT_NE(ended, nullptr);
    const std::string_view endedText = std::string_view(*ended).substr(from);
    const std::string expected(endedText);
    scope.EmptyForReuse();
    scope.AddPlainVar("a", endedText);
    EXPECT_EQ(scope.GetVar("a"), expected);
  }
  // The same for a row a call laid out, read as a number as it is written.
  const std::vector<std::string_view> names = {"Eins.Parameter", "Eins.ParameterAnzahl",
                                               "Eins.Parameter(1)", "a"};
  // Where the value starts in the ended one, and the number it is kept as.
  const std::vector<std::pair<size_t, std::optional<double>>> cases = {
      {0, std::nullopt}, {1, -12345}, {2, 12345}};
  for (const auto& [from, number] : cases) {
    SCOPED_TRACE(from);
    clVarContext scope;
    const uint64_t layout = clVarContext::NewRowLayout();
    scope.AddPlainRows(layout, names, std::vector<std::string_view>{"x", "1", "x", "x-12345"}, 3);
    const std::string_view endedText = std::string_view(scope.Vars()[3].Value).substr(from);
    const std::string expected(endedText);
    scope.EmptyForReuse();
    ASSERT_TRUE(
        scope.AddLaidOutRows(layout, std::vector<std::string_view>{"x", "1", "x", endedText}, 3));
    EXPECT_EQ(scope.GetVar("a"), expected);
    EXPECT_EQ(scope.Vars()[3].wholeInText, number.has_value());
    if (number) {
      EXPECT_EQ(scope.Vars()[3].number, *number);
    }
  }
}

// A call scope emptied for the next call keeps its rows past the table's end for
// their room. Whatever the ended call held, the next call's table holds, finds,
// lists, saves and restores just what a table made anew holds after the same
// assignments, also by slots kept from the ended table and once it grows past
// the rows it scans.
TEST_F(VarContextTest, AScopeEmptiedForReuseHoldsWhatANewTableHolds) {
  struct Case {
    const char* name;
    std::vector<std::string> ended;
    std::vector<std::string> next;
  };
  const std::vector<Case> cases = {
      {"fewer rows than the ended call", {"a", "b", "c", "d", "e"}, {"c", "x"}},
      {"as many rows",
       {"a", "b", "c", "d", "e", "f", "g", "h"},
       {"h", "g", "a", "x", "y", "z", "b", "c"}},
      {"more rows, past the scanned ones",
       {"a", "b", "c"},
       {"c", "b", "d", "e", "f", "g", "h", "i", "j", "k", "a", "l"}},
      {"no rows", {"a", "b", "c", "d", "e", "f", "g", "h"}, {}},
      {"one row, its name in another case", {"a", "b"}, {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clVarContext scope;
    std::map<std::string, VarSlot> keptSlots;
    for (const std::string& name : c.ended) scope.SetVar(name, "ended " + name, true);
    for (const std::string& name : c.ended) {
      ASSERT_NE(scope.FindVar(VarKey(name), keptSlots[name]), nullptr);
    }
    scope.EmptyForReuse();
    clVarContext fresh;
    for (const std::string& name : c.next) {
      scope.SetVar(name, "next " + name, true);
      fresh.SetVar(name, "next " + name, true);
    }
    const auto expectSame = [&] {
      ASSERT_EQ(scope.Vars().size(), fresh.Vars().size());
      EXPECT_EQ(scope.Serialized(), fresh.Serialized());
      for (const auto& [name, kept] : keptSlots) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scope.GetVar(name), fresh.GetVar(name));
        const std::string* expected = fresh.FindVar(VarKey(name));
        VarSlot slot = kept;
        for (const std::string* found :
             {scope.FindVar(VarKey(name)), scope.FindVar(VarKey(name), slot)}) {
          ASSERT_EQ(found == nullptr, expected == nullptr);
          if (found) {
            EXPECT_EQ(*found, *expected);
          }
        }
      }
    };
    expectSame();
    // Set aside and put back, the table holds its own rows only.
    scope.PushPopVariablen(1, "");
    EXPECT_TRUE(scope.Vars().empty());
    scope.PushPopVariablen(0, "");
    expectSame();
    // Grown by one more row, the table still finds every name.
    scope.SetVar("neu", "1", true);
    fresh.SetVar("neu", "1", true);
    keptSlots["neu"];
    expectSame();
  }
}

// A shelved scope does not hold on to the room of a large value.
TEST_F(VarContextTest, AnEmptiedScopeGivesBackTheRoomOfALargeValue) {
  clVarContext scope;
  scope.SetVar("a", std::string(100000, 'x'), true);
  scope.EmptyForReuse();
  scope.SetPlainVar("a", "1");
  ASSERT_EQ(scope.Vars().size(), 1u);
  EXPECT_EQ(scope.Vars()[0].Value, "1");
  EXPECT_LT(scope.Vars()[0].Value.capacity(), 100000u);
}

// A variable that held a line of a megabyte once gives that room back when a
// short text or a number is written over it, whichever way it is written.
TEST_F(VarContextTest, AShortValueOverALargeOneGivesBackItsRoom) {
  const std::string large(1 << 20, 'x');
  const std::string long3(300000, 'y');
  const VarKey key("z");
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> ways = {
      {"moved", [&](const std::string& text) { ctx_.SetVar("z", text, true); }},
      {"through the writer", [&](const std::string& text) { ctx_.SetVar("z", text); }},
      {"copied", [&](const std::string& text) { ctx_.SetPlainVar("z", text); }},
      {"in place",
       [&](const std::string& text) {
         VarSlot slot;
         if (!ctx_.SetVarInPlace(key, slot, "z", std::string(text))) ctx_.SetVar("z", text);
       }},
  };
  for (const auto& [way, write] : ways) {
    SCOPED_TRACE(way);
    for (const std::string& shorter : {std::string("Zeile2"), std::string(5000, 'k')}) {
      write(large);
      ASSERT_EQ(ctx_.GetVar("z"), large);
      write(shorter);
      EXPECT_EQ(ctx_.GetVar("z"), shorter);
      EXPECT_LT(ctx_.FindSimpleVar(key)->Value.capacity(), 64u * 1024);
    }
    write(large);
    write(long3);
    EXPECT_EQ(ctx_.GetVar("z"), long3);
  }
  ctx_.SetVar("z", large, true);
  ctx_.SetNumber("z", 41);
  EXPECT_EQ(ctx_.GetVar("z"), "41");
  EXPECT_LT(ctx_.FindSimpleVar(key)->Value.capacity(), 64u * 1024);
}

class PictureVarTest : public VarContextTest {
 protected:
  void SetUp() override {
    VarContextTest::SetUp();
    // The loader knows pictures by file name and leaves them in the scratch box.
    Media().LoadPictureByName = [this](const std::string& name, int32_t& colour, int16_t& flag) {
      loaderArgs_.emplace_back(colour, flag);
      if (name == "rot.png") box_ = Picture(Qt::red);
      if (name == "blau.png") box_ = Picture(Qt::blue);
      return name == "rot.png" || name == "blau.png";
    };
    Windows().ServicePicture = [this] { return FromQImage(box_); };
    Windows().SetServicePicture = [this](const SharedPicture& picture) {
      box_ = ToQImage(picture);
    };
  }

  static QImage Picture(Qt::GlobalColor colour) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
  }

  QImage box_;
  std::vector<std::pair<int32_t, int16_t>> loaderArgs_;
};

TEST_F(PictureVarTest, StoresAndReturnsPicturesByUpperCasedName) {
  EXPECT_TRUE(ctx_.SetImgVar("Bild", "rot.png"));
  EXPECT_EQ(loaderArgs_, (std::vector<std::pair<int32_t, int16_t>>{{-1, 0}}));
  ASSERT_EQ(ctx_.PictureVars().size(), 1u);
  EXPECT_EQ(ctx_.PictureVars()[0].Name, "BILD");

  box_ = QImage();
  EXPECT_TRUE(ctx_.GetImgVar("bild"));
  EXPECT_EQ(box_, Picture(Qt::red));
  EXPECT_FALSE(ctx_.GetImgVar(" bild"));
  EXPECT_EQ(box_, Picture(Qt::red));

  EXPECT_TRUE(ctx_.SetImgVar("BILD", "blau.png"));
  ASSERT_EQ(ctx_.PictureVars().size(), 1u);
  EXPECT_EQ(ToQImage(ctx_.PictureVars()[0].Picture), Picture(Qt::blue));
}

TEST_F(PictureVarTest, APictureThatDoesNotLoadIsNotStored) {
  ASSERT_TRUE(ctx_.SetImgVar("Bild", "rot.png"));
  EXPECT_FALSE(ctx_.SetImgVar("Bild", "fehlt.png"));
  EXPECT_FALSE(ctx_.SetImgVar("Neu", "fehlt.png"));
  ASSERT_EQ(ctx_.PictureVars().size(), 1u);
  EXPECT_EQ(ToQImage(ctx_.PictureVars()[0].Picture), Picture(Qt::red));
}

// An empty name loads nothing (it would be a picture of the window): it creates
// no variable and empties one that has a picture, whatever the box holds.
TEST_F(PictureVarTest, AnEmptyPictureNameLoadsNothingCreatesNothingAndEmpties) {
  EXPECT_TRUE(ctx_.SetImgVar("Neu", ""));
  EXPECT_TRUE(ctx_.PictureVars().empty());
  ASSERT_TRUE(ctx_.SetImgVar("Bild", "rot.png"));
  box_ = Picture(Qt::blue);
  EXPECT_TRUE(ctx_.SetImgVar("bild", ""));
  EXPECT_EQ(loaderArgs_.size(), 1u);
  ASSERT_EQ(ctx_.PictureVars().size(), 1u);
  EXPECT_TRUE(ctx_.PictureVars()[0].Picture.Empty());
  EXPECT_EQ(box_, Picture(Qt::blue));
}

TEST_F(VarContextTest, The32768thVariableOverflowsAndChangesNothing) {
  for (int32_t i = 1; i <= kMaxSimpleVars; ++i) ctx_.SetVar("v" + std::to_string(i), "x");
  ExpectFault(err::kOverflow, [&] { ctx_.SetVar("eins zu viel", "y"); });
  ExpectFault(err::kOverflow, [&] { ctx_.AddToVar("neu", 1); });
  EXPECT_EQ(ctx_.Vars().size(), static_cast<size_t>(kMaxSimpleVars));
  EXPECT_EQ(ctx_.GetVar("eins zu viel"), "");
  ctx_.SetVar("V1", "noch");  // existing names stay writable
  EXPECT_EQ(ctx_.GetVar("v1"), "noch");
}

TEST_F(VarContextTest, ValuesOfAnySizeAndByteAreStoredUnchanged) {
  const std::string nul("a\0b\0", 4);
  std::string large(10 * 1024 * 1024, 'x');
  large[5] = '\0';
  large.back() = '\xFF';
  ctx_.SetVar("nul", nul);
  ctx_.SetVar("gross", large);
  EXPECT_EQ(ctx_.GetVar("nul"), nul);
  EXPECT_EQ(ctx_.GetVar("gross"), large);
}

}  // namespace
}  // namespace qz
