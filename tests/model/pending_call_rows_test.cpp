// The rows of a call's parameter list left pending in a fresh scope: whatever
// reads or changes the table afterwards meets what it meets when the call wrote
// them, byte for byte (values, order, names, the parameter list), and a value
// viewed before they are shown stays where it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/variables/call_rows.h"
#include "model/variables/serial_form.h"
#include "model/variables/var_context.h"
#include "support/variable_fixture.h"

namespace qz {
namespace {

using vartest::VariableTest;

// A call of a label "F(a)" under the ID "F": its own rows, then "a".
const std::vector<std::string_view> kNames = {"F.Parameter", "F.ParameterAnzahl", "F.Parameter(1)",
                                              "F.Parameter(2)", "a"};
constexpr size_t kCallRows = 4;

class PendingCallRowsTest : public VariableTest {
 protected:
  // The call F 7;8 bound with every row written, into a fresh context.
  static void BindWritten(clVarContext& context, uint64_t layout) {
    ASSERT_TRUE(context.ParaValues.Add("F", {"7", "8"}));
    const std::vector<std::string_view> values = {"7;8", "2", "7", "8", "7"};
    context.AddPlainRows(layout, kNames, values, kCallRows);
  }
  // The call F 7;8 into a scope whose last call, F 1;2, laid the same rows
  // out: the call's own rows are left pending.
  static void BindPending(clVarContext& context, uint64_t layout) {
    ASSERT_TRUE(context.ParaValues.Add("F", {"1", "2"}));
    const std::vector<std::string_view> last = {"1;2", "2", "1", "2", "1"};
    context.AddPlainRows(layout, kNames, last, kCallRows);
    context.EmptyForReuse();
    ASSERT_TRUE(context.ParaValues.Add("F", {"7", "8"}));
    const std::vector<std::string_view> declared = {"7"};
    ASSERT_TRUE(context.AddLaidOutRows(layout, declared, 0, kCallRows));
  }

  // The whole table as a reader that lists it sees it, and the parameter list.
  static std::string Whole(const clVarContext& context) {
    std::string whole = context.Serialized() + "|";
    for (const SimpleVar& var : context.Vars()) whole += var.Name + "=" + var.Value + ";";
    const clVarContext::ParameterList* list = context.ParaValues.Find("F");
    whole += list ? std::to_string(list->size()) : "none";
    return whole;
  }
};

struct ReaderCase {
  const char* what;
  std::function<std::string(clVarContext&)> read;
};

std::string Found(const std::string* value) { return value ? *value : "(none)"; }

const std::vector<ReaderCase> kReaders = {
    {"nothing", [](clVarContext&) { return std::string(); }},
    {"the whole text", [](clVarContext& c) { return c.GetVar("F.Parameter"); }},
    {"the count in another case", [](clVarContext& c) { return c.GetVar(" f.PARAMETERANZAHL "); }},
    {"a position", [](clVarContext& c) { return c.GetVar("F.Parameter(2)"); }},
    {"a declared name", [](clVarContext& c) { return c.GetVar("a"); }},
    {"a name past the rows' names", [](clVarContext& c) { return c.GetVar("F.Parameter(3)"); }},
    {"a name shorter than theirs", [](clVarContext& c) { return c.GetVar("F.Param"); }},
    {"a prepared name", [](clVarContext& c) { return Found(c.FindVar(VarKey("F.Parameter(1)"))); }},
    {"a prepared name with a slot",
     [](clVarContext& c) {
       VarSlot slot;
       const VarKey key("F.ParameterAnzahl");
       return Found(c.FindVar(key, slot)) + Found(c.FindVar(key, slot));
     }},
    {"an assignment to one of them",
     [](clVarContext& c) {
       c.SetVar("f.parameter(1)", "neu", true);
       return c.GetVar("F.Parameter(1)");
     }},
    {"an assignment through a prepared name",
     [](clVarContext& c) {
       VarSlot slot;
       const bool inPlace = c.SetNumberInPlace(VarKey("F.Parameter"), slot, "F.Parameter", 5);
       return std::to_string(inPlace) + c.GetVar("F.Parameter");
     }},
    {"an addition",
     [](clVarContext& c) { return std::to_string(c.AddToVar("F.ParameterAnzahl", 1)); }},
    {"an append",
     [](clVarContext& c) { return std::to_string(c.AppendToVar("F.Parameter", "x")); }},
    {"a new variable",
     [](clVarContext& c) {
       c.SetVar("b", "neu", true);
       return c.GetVar("b");
     }},
    {"more variables than are searched row by row",
     [](clVarContext& c) {
       for (const char* name : {"v1", "v2", "v3", "v4", "v5"}) c.SetVar(name, name, true);
       return c.GetVar("F.Parameter(2)") + c.GetVar("v5");
     }},
    {"the list removed",
     [](clVarContext& c) {
       c.KillParaValues("f");
       return c.GetVar("F.Parameter(1)");
     }},
    {"another list removed",
     [](clVarContext& c) {
       c.KillParaValues("G");
       return std::string();
     }},
    {"a serial form read in",
     [](clVarContext& c) {
       const std::vector<SerialEntry> entries = {{"z", "1"}};
       c.Serialized(WriteSerial(entries));
       return c.GetVar("F.Parameter");
     }},
    {"the variables set aside and back",
     [](clVarContext& c) {
       c.PushPopVariablen(1, "a");
       const std::string between = c.GetVar("F.Parameter") + c.GetVar("a");
       c.PushPopVariablen(0, "");
       return between;
     }},
    {"the variables emptied",
     [](clVarContext& c) {
       c.InitVars();
       return c.GetVar("F.Parameter");
     }},
};

TEST_F(PendingCallRowsTest, EveryReaderMeetsWhatTheWrittenRowsGive) {
  for (const ReaderCase& reader : kReaders) {
    SCOPED_TRACE(reader.what);
    const uint64_t layout = clVarContext::NewRowLayout();
    clVarContext written;
    BindWritten(written, layout);
    clVarContext pending;
    BindPending(pending, layout);
    EXPECT_EQ(reader.read(pending), reader.read(written));
    EXPECT_EQ(Whole(pending), Whole(written));
  }
}

// A slot that found a row the call writes, in a scope where it was written,
// does not take the pending row at the same place in another scope.
TEST_F(PendingCallRowsTest, ASlotFromAWrittenScopeFindsThePendingRowsValue) {
  const uint64_t layout = clVarContext::NewRowLayout();
  clVarContext written;
  ASSERT_TRUE(written.ParaValues.Add("F", {"1", "2"}));
  written.AddPlainRows(layout, kNames, std::vector<std::string_view>{"1;2", "2", "1", "2", "1"},
                       kCallRows);
  clVarContext pending;
  BindPending(pending, layout);
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"a", "7"}, {"F.Parameter", "7;8"}, {"F.ParameterAnzahl", "2"}, {"F.Parameter(2)", "8"}};
  for (const auto& [name, expected] : rows) {
    SCOPED_TRACE(name);
    const VarKey key(name);
    VarSlot slot;
    ASSERT_NE(written.FindVar(key, slot), nullptr);
    EXPECT_EQ(Found(pending.FindVar(key, slot)), expected);
  }
}

// Showing the rows writes them where they stand: a value looked up before
// is still the same text at the same place.
TEST_F(PendingCallRowsTest, ShowingTheRowsMovesNoOtherValue) {
  const uint64_t layout = clVarContext::NewRowLayout();
  clVarContext pending;
  BindPending(pending, layout);
  pending.SetVar("langer.name", std::string(40, 'x'), true);
  const std::string* declared = pending.FindVar(VarKey("a"));
  const std::string* added = pending.FindVar(VarKey("langer.name"));
  ASSERT_NE(declared, nullptr);
  ASSERT_NE(added, nullptr);
  const char* addedText = added->data();
  EXPECT_EQ(pending.GetVar("F.Parameter(1)"), "7");
  EXPECT_EQ(pending.FindVar(VarKey("a")), declared);
  EXPECT_EQ(*declared, "7");
  EXPECT_EQ(pending.FindVar(VarKey("langer.name")), added);
  EXPECT_EQ(added->data(), addedText);
}

// The names of the rows the call's ID stands for.
TEST_F(PendingCallRowsTest, TheRowsAreNamedAfterTheCallsId) {
  EXPECT_EQ(std::string("Summe").append(callrows::kText), "Summe.Parameter");
  EXPECT_EQ(std::string("Summe").append(callrows::kCount), "Summe.ParameterAnzahl");
  EXPECT_EQ(callrows::PositionName("Summe", 0), "Summe.Parameter(1)");
  EXPECT_EQ(callrows::PositionName("Summe", 11), "Summe.Parameter(12)");
}

}  // namespace
}  // namespace qz
