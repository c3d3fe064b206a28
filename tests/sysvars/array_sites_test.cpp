// Arrays written and read on every pass of a loop, through the place each line
// keeps of its array (and, for a key that is the number of a counter, through
// the key alone), give byte for byte what the general way gives: the category's
// writer and reader finding the array and taking the name apart on every pass.
// Each row runs one script both ways and compares what the script saw, the
// arrays and simple variables it left, the boxes and the last error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors/last_error.h"
#include "core/run/dispatch.h"
#include "core/writers/writer_table.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "support/flow_fixture.h"
#include "sysvars/data/var_category.h"
#include "sysvars/register_sysvars.h"
#include "window_sysvars/register_window_sysvars.h"

namespace qz::test {
namespace {

struct ScriptLine {
  int32_t command;
  std::vector<std::string> options;  // first character the option's name
};

ScriptLine Store(const std::string& target, const std::string& value) {
  return {kAssign, {"=" + target, " " + value}};
}
ScriptLine Sum(const std::string& target, const std::string& value) {
  return {kAssign, {"=" + target, " " + value, "C"}};
}
ScriptLine CountFrom(const std::string& counter, int from, int to) {
  return {kLoopStartCommand, {"Z" + counter, "S" + std::to_string(from), "E" + std::to_string(to)}};
}
ScriptLine Next() { return {kLoopEndCommand, {}}; }
ScriptLine Marked(const std::string& variable) { return {kMark, {" " + variable}}; }
ScriptLine Call(const std::string& label) { return {kCallCommand, {" " + label}}; }
ScriptLine Return() { return {kReturnCommand, {}}; }
ScriptLine End() { return {kLeaveCommand, {"C"}}; }
ScriptLine LabelLine(const std::string& name, bool local = false) {
  if (local) return {kLabel, {" " + name, "L"}};
  return {kLabel, {" " + name}};
}

struct ArrayRow {
  const char* what;
  std::vector<ScriptLine> lines;
};

const std::string kLongKey(4095, 'k');

std::vector<ArrayRow> Rows() {
  return {
      {"by number, summed and read with the count",
       {Store("s", "0"), CountFrom("i", 1, 40), Store("VAR(a).[i]", "[i]"),
        Sum("s", "[s]+[Qz.VAR(a).[i]]"), Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(a)._ANZAHL]"),
        Marked("t"), Next(), Marked("s")}},
      {"numbers below one, a number written twice and digits after a letter",
       {CountFrom("i", -3, 3), Store("VAR(a).[i]", "w[i]"), Store("VAR(a).[i]", "v[i]"),
        Store("VAR(a).0[i]", "z[i]"), Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(a)._LISTE]"), Marked("t"),
        Next()}},
      {"text keys in any case",
       {Store("k", "apfel"), CountFrom("i", 1, 5), Store("VAR(a).[k]", "[i]"),
        Store("VAR(a).K[i]", "[i]"), Store("VAR(A).x[i]", "[i]"), Store("VAR(a).\xE4[i]", "[i]"),
        Store("t", "[Qz.VAR(a).[k]]|[Qz.VAR(a).k[i]]|[Qz.VAR(a).X[i]]|[Qz.VAR(a).\xC4[i]]"),
        Marked("t"), Next()}},
      {"missing keys and arrays",
       {CountFrom("i", 1, 5), Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(b).[i]]|[Qz.VAR(a).fehlt]"),
        Marked("t"), Store("VAR(a).[i]", "[i]"), Next()}},
      {"the count and the keys of the whole array",
       {CountFrom("i", 1, 6), Store("VAR(a).[i]", "[i]"), Store("t", "[Qz.VAR(a)._ANZAHL]"),
        Marked("t"), Store("VAR(a)._L\xD6SCHEN", "1"), Store("VAR(a)._ANZAHL", "9"),
        Store("t", "[Qz.VAR(a)._LISTE]/[Qz.VAR(a)._VARIABLE([i])]"), Marked("t"), Next()}},
      {"a key that is an expression",
       {CountFrom("i", 1, 5), Store("VAR(a).[i]+1", "e[i]"), Store("VAR(a).[i]", "[i]"),
        Store("t", "[Qz.VAR(a).[i]+1]|[Qz.VAR(a).[i]*2]|[Qz.VAR(a).1+[i]]"), Marked("t"), Next()}},
      {"arrays emptied and made between passes",
       {CountFrom("i", 1, 6), Store("VAR(a)._SERIALISIERT", "QzOV10000"),
        Store("VAR(n[i]).x", "[i]"), Store("VAR(a).[i]", "[i]"), Store("VAR([i]).y", "[i]"),
        Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(a)._ANZAHL]|[Qz.VAR([i]).y]|[Qz.VAR(n[i]).x]"),
        Marked("t"), Next()}},
      {"arrays dropped with the variables between two runs of a line",
       {Call("Fill"), Store("SKRIPT.VARIABLENL\xD6SCHEN", "1"), Call("Fill"), End(),
        LabelLine("Fill"), CountFrom("i", 1, 3), Store("VAR(a).[i]", "[i]"),
        Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(a)._LISTE]"), Marked("t"), Next(), Return()}},
      {"arrays of local scopes that end between calls",
       {CountFrom("j", 1, 3), Call("Lokal"), Next(), End(), LabelLine("Lokal", true),
        CountFrom("i", 1, 3), Store("VAR(a).[i]", "[i]"), Store("VAR(b).x", "[i]"),
        Store("t", "[Qz.VAR(a).[i]]|[Qz.VAR(a)._LISTE]|[Qz.VAR(2).x]"), Marked("t"), Next(),
        Return()}},
      {"keys of 4,095 characters and one more",
       {Store("long", kLongKey), CountFrom("i", 1, 3), Store("VAR(a).[long]", "[i]"),
        Store("VAR(a).[long][i]", "[i]"),
        Store("t", "[Qz.VAR(a).[long]]|[Qz.VAR(a)._ANZAHL]|[Qz.VAR(a).[long][i]]"), Marked("t"),
        Next()}},
      {"blanks, parentheses and a final mark in the name",
       {Store("b", "x y"), CountFrom("i", 1, 3), Store("VAR(a).[b]", "[i]"),
        Store("VAR(a).W([i])", "[i]"), Store("VAR(a).[i]$", "[i]"), Store("VAR(a).[i] ", "[i]"),
        Store("t", "[Qz.VAR(a)._LISTE]"), Marked("t"), Next()}},
      {"ids by position, left out and empty",
       {CountFrom("i", 1, 4), Store("VAR(1).[i]", "[i]"), Store("VAR.[i]", "s[i]"),
        Store("VAR().[i]", "t[i]"),
        Store("t", "[Qz.VAR(1).[i]]|[Qz.VAR.[i]]|[Qz.VAR(Std_ID)._ANZAHL]"), Marked("t"), Next()}},
      {"a key whose calculation fails",
       {CountFrom("i", 1, 2), Store("VAR(a).[i]", "[i]"),
        Store("t", "[Qz.VAR(a)._VARIABLE([i]/0)]|[Qz.VAR(a).[i]/0]"), Marked("t"),
        Store("VAR(a)._LÖSCHEN", "[i]/0"), Next()}},
      {"32,767 entries and one more",
       {CountFrom("i", 1, 32768), Store("VAR(g).[i]", "[i]"), Next(), Store("s", "0"),
        CountFrom("i", 1, 32767), Sum("s", "[s]+[Qz.VAR(g).[i]]"), Next(), Store("VAR(g).neu", "x"),
        Store("t", "[s]|[Qz.VAR(g)._ANZAHL]|[Qz.VAR(g).32767]|[Qz.VAR(g).32768]|[Qz.VAR(g).neu]"),
        Marked("t")}},
  };
}

// What a run left, as text.
struct Outcome {
  std::vector<std::string> seen;
  std::string arrays;
  std::string variables;
  std::vector<std::string> boxes;
  std::string lastError;

  bool operator==(const Outcome&) const = default;
};

class ArraySites : public FlowFixture {
 protected:
  // The general way: the category's writer alone, and its reader in place of
  // the reader of the parts.
  Outcome RunRow(const ArrayRow& row, bool general) {
    FreshRuntime();
    Register();
    RegisterSysVars();
    RegisterWindowSysVars();
    if (general) {
      RegisterCategoryWriter("VAR", SetVarProps);
      Dispatch().partsReaders.erase("VAR");
    }
    values_.clear();
    Answer(std::vector<std::string>(8, "Ignorieren"));
    for (const ScriptLine& line : row.lines) {
      clScriptLine& added = Add(line.command);
      for (const std::string& option : line.options) {
        added.SetOption(option.substr(0, 1), option.substr(1), true);
      }
    }
    RunFrom(1);
    return OutcomeNow();
  }

  Outcome OutcomeNow() {
    Outcome outcome;
    outcome.seen = values_;
    const clVarContext& variables = *CurrentScript().Variables;
    for (const auto& entry : CurrentScript().Variables->Arrays().Entries()) {
      outcome.arrays += entry.Key + "{" + entry.Value->List() + "}";
    }
    for (const SimpleVar& var : variables.Vars())
      outcome.variables += var.Name + "=" + var.Value + ";";
    for (const DialogEntry& box : Dialogs()) outcome.boxes.push_back(box.title + ": " + box.text);
    const LastErrorRecord& error = LastError();
    outcome.lastError = std::to_string(error.Number) + "|" + error.Description + "|" +
                        std::to_string(error.Line) + "|" + error.Text + "|" +
                        std::to_string(qz::Run().gError.number) + qz::Run().gError.text;
    return outcome;
  }
};

TEST_F(ArraySites, EveryRowGivesWhatTheGeneralWayGives) {
  for (const ArrayRow& row : Rows()) {
    const Outcome kept = RunRow(row, false);
    const Outcome general = RunRow(row, true);
    EXPECT_EQ(kept.seen, general.seen) << row.what;
    EXPECT_EQ(kept.arrays, general.arrays) << row.what;
    EXPECT_EQ(kept.variables, general.variables) << row.what;
    EXPECT_EQ(kept.boxes, general.boxes) << row.what;
    EXPECT_EQ(kept.lastError, general.lastError) << row.what;
    EXPECT_FALSE(kept.seen.empty()) << row.what;
  }
}

// A few of the rows as a script sees them, so that the comparison above is one
// of runs that did their work.
TEST_F(ArraySites, TheRowsWriteAndReadTheirEntries) {
  const std::vector<ArrayRow> rows = Rows();
  const Outcome numbers = RunRow(rows[0], false);
  ASSERT_EQ(numbers.seen.size(), 41u);
  EXPECT_EQ(numbers.seen[0], "1|1");
  EXPECT_EQ(numbers.seen[39], "40|40");
  EXPECT_EQ(numbers.seen[40], "820");
  const Outcome dropped = RunRow(rows[7], false);
  EXPECT_EQ(dropped.seen,
            (std::vector<std::string>{"1|1=1", "2|1=1\r\n2=2", "3|1=1\r\n2=2\r\n3=3", "1|1=1",
                                      "2|1=1\r\n2=2", "3|1=1\r\n2=2\r\n3=3"}));
  const Outcome local = RunRow(rows[8], false);
  ASSERT_EQ(local.seen.size(), 9u);
  EXPECT_EQ(local.seen[8], "3|1=1\r\n2=2\r\n3=3|3");
  EXPECT_EQ(local.arrays, "");
  const Outcome failing = RunRow(rows[rows.size() - 2], false);
  // The position's calculation shows its box on each pass; the key that divides
  // by zero reads empty without one.
  EXPECT_EQ(failing.boxes.size(), 2u);
  EXPECT_EQ(failing.seen, (std::vector<std::string>{"|", "|"}));
  EXPECT_TRUE(failing.lastError.starts_with("11|Division durch Null|")) << failing.lastError;
  const Outcome full = RunRow(rows.back(), false);
  EXPECT_EQ(full.seen, (std::vector<std::string>{"536854528|32767|32767||"}));
  EXPECT_TRUE(full.boxes.empty());
}

}  // namespace
}  // namespace qz::test
