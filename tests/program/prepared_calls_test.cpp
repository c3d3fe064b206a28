// Calls of script functions and reads of a stack by position, in a started run
// of the real commands: each text read from a script line (its first read, then
// its prepared form) gives byte for byte what the textual expansion of the same
// text gives, with the same boxes shown, the same variables and stack left
// behind, and the same number when the text is calculated.
#include <gtest/gtest.h>

#include <QLocale>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/errors/last_error.h"
#include "core/expressions/expression.h"
#include "core/substitution/prepared_calculation.h"
#include "core/substitution/substitution.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "program/register_all.h"
#include "support/dialog_automation.h"
#include "support/temp_tree.h"

namespace qz {
namespace {

using Options = std::initializer_list<std::pair<const char*, std::string>>;

// What one read left behind: the text, the boxes, the variables the functions
// may touch and the stack's items and last error.
struct Outcome {
  std::string text;
  std::vector<std::vector<std::string>> boxes;
  std::string variables;
  std::string stack;
  std::string script;  // the context's routine name and return value

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "text \"" << outcome.text << "\" variables \"" << outcome.variables << "\" stack \""
      << outcome.stack << "\" script \"" << outcome.script << "\" boxes";
  for (const auto& box : outcome.boxes) out << " [" << (box.size() > 2 ? box[2] : "") << "]";
  return out;
}

class PreparedCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    RegisterAll();
    // Functions: with a calculated return value, with the result variable and
    // without any result, recursive, bounded only by the return stack, with a
    // local scope of option L calling another function, and one whose value
    // holds a reference.
    AddLine(kLeaveCommand, {{"C", ""}});
    Function("FUNKTION.Inc(a)", {{kReturnCommand, {{"A", "[a]+1"}, {"B", ""}}}});
    Function("FUNKTION.Ohne(p)",
             {{kAssignCommand, {{" ", "ohne[p]"}, {"=", "FUNKTION.Ohne"}}}, {kReturnCommand, {}}});
    Function("FUNKTION.Nichts()", {{kReturnCommand, {}}});
    FibonacciShaped("FUNKTION.Fib(n)", "Fib");
    Function("FUNKTION.Tief(n)", {{kAssignCommand, {{" ", "[n]+1"}, {"=", "m"}, {"C", ""}}},
                                  {kReturnCommand, {{"A", "[Qz.FUNKTION.Tief [m]]"}}}});
    const int32_t local =
        Function("FUNKTION.Lokal(a)", {{kAssignCommand, {{" ", "lokal[a]"}, {"=", "y"}}},
                                       {kReturnCommand, {{"A", "[y]/[Qz.FUNKTION.Inc [a]]"}}}});
    CurrentScript().Cmd(local)->SetOption("L");
    Function("FUNKTION.Zeigt(a)", {{kReturnCommand, {{"A", "[y]"}, {"O", ""}}}});
    // A return taken on a condition, and a value calculated as written.
    Function("FUNKTION.Bedingt(a)", {{kReturnCommand, {{" ", "[a]>2"}, {"A", "[a]*2"}, {"B", ""}}},
                                     {kReturnCommand, {{"A", "klein[a]"}}}});
    Function("FUNKTION.Wie(a)", {{kReturnCommand, {{"A", "[a]*2"}, {"B", ""}, {"O", ""}}}});
    // One that calls itself twice in its calculated return, bounded only by the
    // return stack.
    Function("FUNKTION.Zwei(n)", {{kAssignCommand, {{" ", "[n]+1"}, {"=", "m"}, {"C", ""}}},
                                  {kReturnCommand,
                                   {{"A", "[Qz.FUNKTION.Zwei [m]]+[Qz.FUNKTION.Zwei [m]]"},
                                    {"B", ""}}}});
    // Functions reading the rows a call binds: the count, the second position,
    // the whole text and the declared names; one assigning to its parameter;
    // one reading its own rows after a recursive call has returned.
    Function("FUNKTION.Zeile(a;b)",
             {{kReturnCommand,
               {{"A", "[Zeile.ParameterAnzahl]:[Zeile.Parameter(2)]:[Zeile.Parameter]:[a]:[b]"}}}});
    Function("FUNKTION.Setzt(a)", {{kAssignCommand, {{" ", "[a]x"}, {"=", "a"}}},
                                   {kReturnCommand,
                                    {{"A", "[a]:[Setzt.Parameter(1)]:[Setzt.Parameter]"}}}});
    Function("FUNKTION.Rekurs(n)",
             {{kIfCommand, {{" ", "[n]<1"}}},
              {kReturnCommand, {{"A", "ende"}}},
              {kEndIfCommand, {}},
              {kAssignCommand, {{" ", "[n]-1"}, {"=", "m"}, {"C", ""}}},
              {kAssignCommand, {{" ", "[Qz.FUNKTION.Rekurs [m]]"}, {"=", "r"}}},
              {kReturnCommand,
               {{"A",
                 "[r]/[n]:[Rekurs.Parameter]:[Rekurs.ParameterAnzahl]:[Rekurs.Parameter(1)]"}}}});
    // One that writes its parameter under another case, which the next call
    // of it must not keep, and one reading the rows of ten arguments.
    Function("FUNKTION.Gross(a)", {{kAssignCommand, {{" ", "[a]y"}, {"=", "A"}}},
                                   {kReturnCommand, {{"A", "[a]:[Gross.Parameter(1)]"}}}});
    // One that adds its own variables in an order that depends on its
    // argument and reads one before it has its own and one of the main scope,
    // which it does not see.
    Function("FUNKTION.Folge(n)",
             {{kIfCommand, {{" ", "[n]<1"}}},
              {kReturnCommand, {{"A", "[y]"}}},
              {kEndIfCommand, {}},
              {kIfCommand, {{" ", "[n]<3"}}},
              {kAssignCommand, {{" ", "k[n]"}, {"=", "b"}}},
              {kEndIfCommand, {}},
              {kAssignCommand, {{" ", "[n]-1"}, {"=", "a"}, {"C", ""}}},
              {kAssignCommand, {{" ", "[b][n]"}, {"=", "b"}}},
              {kReturnCommand, {{"A", "[b]:[a]:[y]:[Qz.FUNKTION.Folge [a]]"}}}});
    Function("FUNKTION.Viele(a;b;c;d;e;f;g;h;k;l)",
             {{kReturnCommand, {{"A", "[Viele.ParameterAnzahl]:[a][l]:[Viele.Parameter(10)]"}}}});
    // Errors inside a function: a calculation that fails, a call of a label
    // that is missing (which leaves the function's run), a value too large.
    Function("FUNKTION.Fehler(a)",
             {{kAssignCommand, {{" ", "[a]/0"}, {"=", "m"}, {"C", ""}}},
              {kAssignCommand, {{" ", "[m]:[Qz.FEHLER.NUMMER]"}, {"=", "y"}}},
              {kCallCommand, {{" ", "Nirgends"}}},
              {kReturnCommand, {{"A", "nie"}}}});
    Function("FUNKTION.Gross2(a)",
             {{kAssignCommand, {{" ", "1e308*[a]"}, {"=", "m"}, {"C", ""}}},
              {kReturnCommand, {{"A", "[m]/[Qz.FEHLER.NUMMER]"}}}});
    // What the call names: the parameters as the PARAMETER category reads
    // them, the routine's name, the last function's result.
    Function("FUNKTION.Nennt(a;b)",
             {{kReturnCommand,
               {{"A",
                 "[Qz.PARAMETER.ANZAHL]:[Qz.PARAMETER.1]:[Qz.PARAMETER.WERT(2)]:"
                 "[Qz.SKRIPT.AKTUELLESEREIGNIS]:[Qz.SKRIPT.R\xDC"
                 "CKGABEWERT]"}}}});
    // Functions whose own rows a reader sees otherwise than by reading one of
    // them: written over, listed whole and copied into an array, bound again
    // by a call under the same ID, behind a local scope, emptied with the
    // other variables, and behind more variables than a table searches row by
    // row.
    Function("FUNKTION.Schreibt(a)",
             {{kAssignCommand, {{" ", "neu"}, {"=", "Schreibt.Parameter(1)"}}},
              {kAssignCommand,
               {{" ", "[Schreibt.ParameterAnzahl]+1"}, {"=", "schreibt.parameteranzahl"}, {"C", ""}}},
              {kReturnCommand,
               {{"A",
                 "[Schreibt.Parameter(1)]:[Schreibt.ParameterAnzahl]:[Schreibt.Parameter]:[a]"}}}});
    Function("FUNKTION.Liste(a;b)",
             {{kAssignCommand, {{" ", "[a]"}, {"=", "c"}}},
              {kReturnCommand, {{"A", "[Qz.SKRIPT(0).VARIABLENSERIALISIERT]"}}}});
    Function("FUNKTION.Kopie(a)",
             {{kAssignCommand, {{" ", "*"}, {"=", "VAR(l)._KOPIEREAUSSKRIPT"}}},
              {kReturnCommand, {{"A", "[Qz.VAR(l)._SERIALISIERT]/[Kopie.Parameter]"}}}});
    Function("FUNKTION.Selbe(a)",
             {{kCallCommand, {{" ", "Selbe"}, {"A", "[a]n;zwei"}}},
              {kReturnCommand,
               {{"A",
                 "[a]:[p]:[Selbe.Parameter]:[Selbe.ParameterAnzahl]:[Selbe.Parameter(2)]:"
                 "[Qz.PARAMETER.ANZAHL]:[Qz.SKRIPT(0).VARIABLENSERIALISIERT]"}}}});
    Function("Selbe(p)", {{kReturnCommand, {}}});
    const int32_t behindLocal = Function(
        "FUNKTION.Hinten(a)",
        {{kAssignCommand, {{" ", "[Hinten.Parameter]"}, {"=", "h"}}},
         {kReturnCommand, {{"A", "[h]:[Hinten.Parameter]:[Qz.SKRIPT(0).VARIABLENSERIALISIERT]"}}}});
    CurrentScript().Cmd(behindLocal)->SetOption("L");
    Function("FUNKTION.Leert(a)",
             {{kAssignCommand, {{" ", "1"}, {"=", "SKRIPT(0).VARIABLENL\xD6SCHEN"}}},
              {kReturnCommand, {{"A", "[Leert.Parameter]:[a]:[Qz.PARAMETER.ANZAHL]"}}}});
    Function("FUNKTION.Mehr(a)",
             {{kAssignCommand, {{" ", "1"}, {"=", "v1"}}},
              {kAssignCommand, {{" ", "2"}, {"=", "v2"}}},
              {kAssignCommand, {{" ", "3"}, {"=", "v3"}}},
              {kAssignCommand, {{" ", "4"}, {"=", "v4"}}},
              {kAssignCommand, {{" ", "5"}, {"=", "v5"}}},
              {kReturnCommand,
               {{"A",
                 "[v5]:[Mehr.Parameter(1)]:[Mehr.ParameterAnzahl]:"
                 "[Qz.SKRIPT(0).VARIABLENSERIALISIERT]"}}}});
    // A function of the macro context, called by the same reference.
    clScriptContext& macro = MacroScript();
    for (const auto& [command, option, value] :
         std::initializer_list<std::tuple<int32_t, const char*, const char*>>{
             {kLabelCommand, " ", "FUNKTION.Makro(a)"},
             {kReturnCommand, "A", "makro[a]:[Makro.ParameterAnzahl]"}}) {
      clScriptLine& line = macro.AddLine();
      line.Command = command;
      line.SetOption(option, value, true);
    }
    // The shape of a recursive function without its depth; and one dividing its
    // argument by zero.
    FibonacciShaped("FUNKTION.Form(n)", "Inc");
    Function("FUNKTION.Teilt(a)", {{kReturnCommand, {{"A", "[a]/0"}, {"B", ""}}}});
    // One giving its argument as it came, and one writing the caller's x
    // before giving it.
    Function("FUNKTION.Gibt(a)", {{kReturnCommand, {{"A", "[a]"}}}});
    Function("FUNKTION.Aendert(a)", {{kAssignCommand, {{" ", "[a]7"}, {"=", "x"}}},
                                     {kReturnCommand, {{"A", "[a]"}}}});
    // One giving the reference to x as written, which a caller scans again
    // unless the call is marked final.
    Function("FUNKTION.Verweist(a)", {{kReturnCommand, {{"A", "[x]"}, {"O", ""}}}});
    qz::Run().gRunning = true;
    qz::Run().gMainState.Mode = runmode::kMain;
  }
  void TearDown() override { SetDefaultLocale(previous_); }

  // The line of a label of the current script.
  static int32_t LabelLineOf(const std::string& label) {
    clScriptContext& script = CurrentScript();
    for (int32_t n = 1; n <= script.LineCount(); ++n) {
      const clScriptLine& line = *script.Cmd(n);
      if (line.Command == kLabelCommand && line.GetOption(" ") == label) return n;
    }
    return -1;
  }
  static clScriptLine& AddLine(int32_t command, Options options) {
    clScriptLine& line = CurrentScript().AddLine();
    line.Command = command;
    for (const auto& [name, value] : options) line.SetOption(name, value, true);
    return line;
  }
  struct Step {
    int32_t command;
    Options options;
  };
  // A function label and its steps; the label's line.
  static int32_t Function(const std::string& label, std::initializer_list<Step> steps) {
    AddLine(kLabelCommand, {{" ", label}});
    const int32_t line = CurrentScript().LineCount();
    for (const Step& step : steps) AddLine(step.command, step.options);
    return line;
  }

  // A function of the shape of a recursive Fibonacci: a condition on the
  // argument, two numbers calculated into the function's own variables and a
  // calculated return of two calls of `callee`.
  static void FibonacciShaped(const std::string& label, const std::string& callee) {
    const std::string call = "[Qz.FUNKTION." + callee;
    Function(label, {{kIfCommand, {{" ", "[n]<2"}}},
                     {kReturnCommand, {{"A", "[n]"}}},
                     {kEndIfCommand, {}},
                     {kAssignCommand, {{" ", "[n]-1"}, {"=", "a"}, {"C", ""}}},
                     {kAssignCommand, {{" ", "[n]-2"}, {"=", "b"}, {"C", ""}}},
                     {kReturnCommand, {{"A", call + " [a]]+" + call + " [b]]"}, {"B", ""}}}});
  }

  // Fresh variables for each read: x, y, i as given, the stack s holding a, b, c.
  void Fresh(const std::string& i) {
    clScriptContext& script = CurrentScript();
    script.Variables = std::make_shared<clVarContext>();
    script.ReturnValue.clear();
    script.LastIRName.clear();
    MacroScript().ReturnValue.clear();
    LastError() = {};
    // A run stopped by an overflow is taken up again.
    qz::Run().gStop = false;
    clVarContext& variables = *script.Variables;
    variables.SetVar("x", "1", true);
    variables.SetVar("y", "oben", true);
    variables.SetVar("i", i, true);
    for (const char* item : {"a", "b", "c"}) variables.SetVar("STAPEL(s).AUFLEGEN", item);
    // Items a calculation takes as numbers, and items it must not: a sign, a
    // leading zero, a decimal comma, too many digits, a reference, nothing, an
    // operator, a blank.
    for (const char* item :
         {"5", "-2", "007", "3,5", "12345678901234567", "[x]", "", "1+1", " 4"}) {
      variables.SetVar("STAPEL(n).AUFLEGEN", item);
    }
    std::string answers;
    for (int k = 0; k < 20; ++k) answers += "Ignorieren\n";
    dialogs_.Answer(answers);
  }

  Outcome Read(const std::string& text) {
    Outcome outcome;
    outcome.text = text;
    clVarContext& variables = *CurrentScript().Variables;
    outcome.boxes = dialogs_.Lines();
    for (const char* name : {"x", "y", "a", "m", "FUNKTION.Ohne"}) {
      outcome.variables += variables.GetVar(name) + "|";
    }
    const clScriptContext& script = CurrentScript();
    const LastErrorRecord& error = LastError();
    outcome.script = script.LastIRName + "/" + script.ReturnValue + "/" + error.Text + "/" +
                     error.Description + "/" + std::to_string(error.Number) + "/" +
                     std::to_string(error.Line) + "/" + std::to_string(error.Command);
    outcome.stack = SubstVars("[Qz.STAPEL(s).LISTE ,]") + "/" +
                    SubstVars("[Qz.STAPEL(s).LETZTERFEHLER]") + "/" +
                    SubstVars("[Qz.STAPEL(n).LISTE ,]$") + "/" +
                    SubstVars("[Qz.STAPEL(n).LETZTERFEHLER]");
    return outcome;
  }

  // The text expanded by the scan, and read from a line's option twice; with
  // `i` as the variable i before each.
  void ExpectSameAsText(const std::string& text, const std::string& i) {
    SCOPED_TRACE(text + " with i=\"" + i + "\"");
    Fresh(i);
    const Outcome textual = Read(SubstVars(text));
    clScriptLine line;
    line.SetOption(" ", text);
    for (const char* read : {"first read", "prepared"}) {
      Fresh(i);
      EXPECT_EQ(Read(line.GetOption(" ", true)), textual) << read;
    }
    // Calculated: the same number and the same boxes.
    Fresh(i);
    const double calculated = CalcExpr(SubstVars(text));
    const Outcome textualCalculation = Read(FormatNumber(calculated));
    for (const char* read : {"first calculation", "prepared calculation"}) {
      Fresh(i);
      const double prepared = CalcOption(line, 1);
      EXPECT_EQ(std::bit_cast<uint64_t>(prepared), std::bit_cast<uint64_t>(calculated)) << read;
      EXPECT_EQ(Read(FormatNumber(prepared)), textualCalculation) << read;
    }
  }

  void ExpectRowsSameAsText(const std::vector<std::string>& rows,
                            const std::vector<std::string>& values = {
                                "1", "3", "0", "-1", "4", "abc", "", "2+1", "[q", "q]"}) {
    for (const std::string& text : rows) {
      for (const std::string& i : values) ExpectSameAsText(text, i);
    }
  }

  Runtime runtime_;
  ScopedRuntime use_{runtime_};
  test::TempTree tree_;
  test::AutomatedDialogs dialogs_{tree_.Path()};
  QLocale previous_;
};

const std::vector<std::string> kCallRows = {
    "[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Inc(5)]",
    "[Qz.FUNKTION.Inc 5]",
    "[Qz.FUNKTION.inc [i]]+1",
    "[Qz.FUNKTION.Inc [Qz.FUNKTION.Inc [i]]]",
    "[Qz.FUNKTION.Inc [x]]*[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Fib [i]]",
    "[Qz.FUNKTION.Fib 7]",
    "[Qz.FUNKTION.Ohne [i]]",
    "[Qz.FUNKTION.Nichts [i]]",
    "[Qz.FUNKTION.Lokal [i]]",
    "[Qz.FUNKTION.Zeigt [i]]",
    "[Qz.FUNKTION.Bedingt [i]]",
    "[Qz.FUNKTION.Bedingt [i]]+[Qz.FUNKTION.Wie [i]]",
    "[Qz.FUNKTION.Fehlt [i]]",
    "[Qz.FUNKTION.Inc [i]]>2",
    "[Qz.FUNKTION.Inc [i]]=[Qz.FUNKTION.Inc [x]]",
    "vorher [Qz.FUNKTION.Inc [i]] nachher",
    // References before the call change the length of the text in front of it.
    "[y]+[Qz.FUNKTION.Inc [i]]",
    "[i][x] [Qz.FUNKTION.Inc [x]]",
    "[i]/[Qz.FUNKTION.Inc [i]][x]",
    // The rows of one function bound with other arguments in turn: two, one,
    // none, quoted, and a parameter written under another case in between.
    "[Qz.FUNKTION.Zeile [i];[x]][Qz.FUNKTION.Zeile [i]][Qz.FUNKTION.Zeile]",
    "[Qz.FUNKTION.Zeile \"[i];[x]\";5][Qz.FUNKTION.Zeile ;[i]]",
    "[Qz.FUNKTION.Gross [i]]/[Qz.FUNKTION.Gross [x]]/[Qz.FUNKTION.Inc [Qz.FUNKTION.Gross 1]]",
    "[Qz.FUNKTION.Viele [i];2;3;4;5;6;7;8;9;[x]][Qz.FUNKTION.Viele [i]]",
};

const std::vector<std::string> kStackRows = {
    "[Qz.STAPEL(s).WERT [i]]",
    "[Qz.STAPEL(s).WERT([i])]",
    "[Qz.STAPEL(s).WERT 2]",
    "[Qz.STAPEL(s).WERT [Qz.STAPEL(s).ANZAHL]]",
    "[Qz.STAPEL(s).WERT [i]][Qz.STAPEL(s).WERT [x]]",
    "[x]+[Qz.STAPEL(s).WERT [i]]",
    "[y]+[Qz.STAPEL(s).WERT [i]]",
    "[i][Qz.STAPEL(s).WERT [x]]",
    "[Qz.STAPEL([x]).WERT [i]]",
    "[Qz.STAPEL(t).WERT [i]]",
    "[Qz.STAPEL(s).ABNEHMEN]/[Qz.STAPEL(s).WERT [i]]",
    // The index's text forms, the key's case, the stack's id and a key with
    // its own parenthesised part beside an argument text.
    "[Qz.STAPEL(s).WERT -1]",
    "[Qz.STAPEL(s).WERT abc]",
    "[Qz.STAPEL(s).WERT 4]",
    "[Qz.STAPEL(s).WERT [i]+1]",
    "[Qz.STAPEL(s).wert [i]]",
    "[Qz.STAPEL(S).WERT [i]]",
    "[Qz.STAPEL().WERT [i]]",
    "[Qz.STAPEL(s).WERT(2) [i]]",
    "[STAPEL(s).WERT [i]]",
    "[Qz.STAPEL(s).WERT [i]]$",
    "[Qz.STAPEL(s).WERT [i]$]",
    "[Qz.STAPEL(s).SUCHEN [i]]",
    "[Qz.STAPEL(s).L\xD6SCHEN [i]][Qz.STAPEL(s).LISTE ,]",
    "[Qz.STAPEL(s).HERAUSNEHMEN [i]]",
    "[Qz.STAPEL(s).XYZ [i]]",
    "[Qz.STAPEL(s ).WERT [i]]",
    "[Qz.STAPEL(s).WERT [i]][Qz.STAPEL(s).AUFLEGEN [i]]",
};

// Calculations whose last operand is a read by position or a call, with the
// variables before it as operands: the numbers, the errors and the boxes of the
// textual evaluation, whichever items the positions read.
const std::vector<std::string> kCalculatedReadRows = {
    "[Qz.STAPEL(n).WERT [i]]",        "[x]+[Qz.STAPEL(n).WERT [i]]",
    "[x]-[Qz.STAPEL(n).WERT [i]]",    "[x]*[Qz.STAPEL(n).WERT [i]]-1",
    "[Qz.STAPEL(n).WERT [i]]*2+[x]",  "[x]/[Qz.STAPEL(n).WERT [i]]",
    "[Qz.STAPEL(n).WERT [i]]/0",      "1-[x]-[Qz.STAPEL(n).WERT [i]]>[x]",
    "[y]+[Qz.STAPEL(n).WERT [i]]",    "[i]+[Qz.STAPEL(n).WERT [i]]",
    "[x][Qz.STAPEL(n).WERT [i]]",     "[x]+[Qz.STAPEL(n).WERT [i];[x]]",
    "[x]+[Qz.STAPEL(n).WERT [x][i]]", "[x]+[Qz.STAPEL(n).WERT [i]]$",
    "[x]+[Qz.STAPEL(n).WERT [i]$]",   "[x]+[Qz.STAPEL(n).ABNEHMEN [i]]",
    "[x] + [Qz.STAPEL(n).WERT [i]]",  "[x]+[Qz.FUNKTION.Inc [i]]",
    "[x]-[Qz.FUNKTION.Inc [i]]*2",    "[Qz.FUNKTION.Nichts [i]]+1",
    "[x]+[Qz.FUNKTION.Fehlt [i]]",
};

// Several calls and reads by position in one line, with variables between and
// after them: each read runs once, in order, and the line gives the text's
// number, error and boxes whatever the values are.
const std::vector<std::string> kSeveralCallRows = {
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]]-[Qz.FUNKTION.Inc [x]]*[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Fib [i]]+[Qz.FUNKTION.Fib [x]]",
    "[Qz.FUNKTION.Inc [i]]+[x]",
    "[x]*[Qz.FUNKTION.Inc [i]]-[i]/[x]",
    "[Qz.FUNKTION.Inc [i]][Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]] [Qz.FUNKTION.Inc [x]]",
    // A value that is no number, a call that gives nothing, a missing function.
    "[Qz.FUNKTION.Zeigt [i]]+[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Ohne [i]]",
    "[Qz.FUNKTION.Nichts [i]]+[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Fehlt [i]]+[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Fehlt [x]]",
    // A read that changes what the line reads after it.
    "[Qz.STAPEL(n).ABNEHMEN [i]]+[Qz.STAPEL(n).ANZAHL]",
    "[Qz.STAPEL(n).ANZAHL]+[Qz.STAPEL(n).ABNEHMEN [i]]+[Qz.STAPEL(n).WERT [Qz.STAPEL(n).ANZAHL]]",
    "[Qz.STAPEL(n).ABNEHMEN [i]]+[Qz.STAPEL(n).ABNEHMEN [x]]*[Qz.STAPEL(n).ANZAHL]",
    // Nested calls as arguments, before and after another call.
    "[Qz.FUNKTION.Inc [Qz.FUNKTION.Inc [i]]]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [x]]+[Qz.FUNKTION.Inc [Qz.FUNKTION.Inc [i]]]",
    "[Qz.FUNKTION.Inc [Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Inc [x]]]",
    // Arguments that are not plain, final marks, a bracket left over.
    "[Qz.FUNKTION.Inc [i];[x]]+[Qz.FUNKTION.Inc [x][i]]",
    "[Qz.FUNKTION.Inc [i]]$+[Qz.FUNKTION.Inc [x]$]",
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Inc [x]]]",
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Inc 4]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]]+[$]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]\xA7" "0]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]]+[x\xA7" "0.0]*[Qz.FUNKTION.Inc [x]]",
    // Reads by position beside calls, items that are no numbers among them.
    "[Qz.STAPEL(n).WERT [i]]+[Qz.STAPEL(n).WERT [x]]",
    "[Qz.STAPEL(n).WERT [i]]*[Qz.FUNKTION.Inc [i]]-[Qz.STAPEL(n).WERT [x]]",
    "[Qz.STAPEL(n).ABNEHMEN [i]]+[Qz.STAPEL(n).WERT [i]]",
};

TEST_F(PreparedCallsTest, SeveralCallsInOneLineGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kSeveralCallRows, {"1", "2", "3", "5", "9", "10", "0", "-1", "abc", "",
                                          "[q", "q]", "2+1", "[x]", "1]"});
  Fresh("6");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Fib [i]]*[Qz.FUNKTION.Inc [x]]"),
            "7+8*2");
}

// Calculations over several calls whose argument texts are plain variables:
// each call runs once, in order, and whatever it gives (digits, a sign, nothing,
// a decimal comma, a text, a bracket that is scanned again, an error, a stop
// past the return stack's bound, a write to a variable read after it or passed
// to the next call) the line gives the text's number, boxes and variables.
const std::vector<std::string> kCallsAlongRows = {
    "[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Gibt [x]]",
    "[Qz.FUNKTION.Gibt [x]]-[Qz.FUNKTION.Gibt [i]]",
    "[Qz.FUNKTION.Gibt [i]]*[Qz.FUNKTION.Inc [x]]+1",
    "2-[Qz.FUNKTION.Gibt [i]]/[Qz.FUNKTION.Gibt [i]] ",
    "[Qz.FUNKTION.Gibt [i]][Qz.FUNKTION.Gibt [x]]",
    "[Qz.FUNKTION.Teilt [i]]+[Qz.FUNKTION.Gibt [i]]",
    "[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Fehler [x]]+[Qz.FUNKTION.Gibt [x]]",
    "[Qz.FUNKTION.Zwei [i]]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Aendert [i]]+[x]",
    "[x]+[Qz.FUNKTION.Aendert [i]]+[x]",
    "[Qz.FUNKTION.Aendert [i]]+[Qz.FUNKTION.Inc [x]]",
    "[x]*[Qz.FUNKTION.Zwei [i]]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Gibt [x]]*[Qz.FUNKTION.Inc [i]]",
    "[x]+[Qz.FUNKTION.Inc [i]]*[i]-[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Inc [x]]/[x]",
    "[y]+[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Gibt [x]]",
    "[Qz.FUNKTION.Form [i]]+[Qz.FUNKTION.Form [x]]-[Qz.FUNKTION.Form [i]]",
    // A value holding a reference, and items of every form read by position.
    "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Zeigt [x]]*[x]",
    "[Qz.STAPEL(n).WERT [i]]+[Qz.FUNKTION.Inc [x]]",
    "[Qz.FUNKTION.Inc [x]]-[Qz.STAPEL(n).WERT [i]]*[Qz.STAPEL(n).WERT [x]]+[i]",
    // Argument texts with text around their references or several of them, and
    // a "$" closing one: the call as written is what the scan settles.
    "[Qz.FUNKTION.Gibt 1[i]]+[Qz.FUNKTION.Gibt [x]0]",
    "[Qz.FUNKTION.Gibt [i][x]]*2-[Qz.FUNKTION.Gibt -[x]]",
    "[Qz.FUNKTION.Gibt [i]$]-[x]",
    "[Qz.FUNKTION.Verweist [i]$]+[x]",
    "[Qz.FUNKTION.Verweist [i]]-[Qz.FUNKTION.Verweist [x]$]",
    "[x]-[Qz.FUNKTION.Gibt [i] ]+[Qz.FUNKTION.Gibt [x]$]",
};

TEST_F(PreparedCallsTest, CalculationsAlongCallsGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kCallsAlongRows,
                       {"6", "7", "2", "4", "-2", "+3", "007", "", "3,5", "1.234,5", "abc", "1e3",
                        "[x]", "[q", "q]", "2+1", " 4", "12345678901234567", "999999999999999",
                        "-999999999999999", "1000000000000000", "0", "-0", "+0", "00"});
}

// Values of digits as long as a walk along the calls keeps in place, one
// longer, with a sign or only a sign, values that are no digits though they
// start as such and values holding a mark the scan takes otherwise, passed to
// calls whose argument text is one variable and nothing else and to calls with
// text around it, nested, or failing.
TEST_F(PreparedCallsTest, DigitsAsLongAsACallValueKeptGiveWhatTheTextGives) {
  const std::string digits(31, '7');
  const std::string marked = std::string("2\xA7") + "0";
  ExpectRowsSameAsText(
      {"[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Gibt [x]]",
       "[Qz.FUNKTION.Gibt [x]]-[Qz.FUNKTION.Gibt [i]]*[Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Gibt [i]]-[Qz.FUNKTION.Gibt 0[x]]",
       "[Qz.FUNKTION.Gibt [Qz.FUNKTION.Gibt [i]]]+[Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Teilt [i]]+[Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Inc [i]]+[Qz.FUNKTION.Gibt [x]]"},
      {digits, "1" + digits, "12" + digits, "-" + digits, "+" + digits, "-1" + digits, "-", "+",
       "--1", "1-", "3]", "4[", "2*3", "5,5", "-0", "1234567890123456", marked, "7$"});
}

// A function's result read where it stands, by every kind of reader (a whole
// call, a call in a text, calls along a calculation, a field of the result,
// a call as another's argument): returned from a variable, calculated, nothing,
// the result variable after a return without a value, a function left without
// a return by a missing label, a function of the macro context, and recursion
// past the bound. Each gives what the text gives, and the return value the
// script shows afterwards.
TEST_F(PreparedCallsTest, ResultsReadWhereTheyStandGiveWhatTheTextGives) {
  ExpectRowsSameAsText(
      {"[Qz.FUNKTION.Gibt [i]]", "[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Fehler [x]]",
       "[Qz.FUNKTION.Fehler [i]]-[Qz.FUNKTION.Gibt [x]]",
       "[Qz.FUNKTION.Ohne [i]]-[Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Gibt [i]]+[Qz.FUNKTION.Ohne [x]]",
       "[Qz.FUNKTION.Nichts [i]][Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Gibt [Qz.FUNKTION.Ohne [i]]]+[Qz.FUNKTION.Inc [Qz.FUNKTION.Gibt [i]]]",
       "[Qz.FUNKTION.Gibt(1) [i]]+[Qz.FUNKTION.Zeile(2) [i];[x]]",
       "[Qz.FUNKTION.Makro [i]]/[Qz.FUNKTION.Gibt [i]]",
       "[Qz.FUNKTION.Zwei [i]]+[Qz.FUNKTION.Gibt [x]]", "x[Qz.FUNKTION.Gibt [i]]y"},
      {"1", "4", "-2", "abc", "", "[x]", "12345678901234567890123456789012345", "3,5"});
  Fresh("5");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Gibt [i]]|[Qz.FUNKTION.Ohne 2]|[Qz.FUNKTION.Inc [i]]"),
            "5|ohne2|6");
  EXPECT_EQ(CurrentScript().ReturnValue, "6");
}

// A call whose argument text is one variable, read along a calculation, with
// a value that holds a format mark: the text takes the call's argument text
// and its format apart at the mark, so the function gets what stands before
// it, and a function that reads its whole argument text shows which it got.
TEST_F(PreparedCallsTest, AFormatMarkInAOneVariableArgumentSplitsItAsInTheText) {
  ExpectRowsSameAsText({"[Qz.FUNKTION.Zeile [i]]+[Qz.FUNKTION.Gibt [x]]",
                        "[Qz.FUNKTION.Nennt [i]]-[Qz.FUNKTION.Inc [x]]"},
                       {std::string("2\xA7") + "0", "\xA7", std::string("3\xA7\xA7") + "0",
                        "a\xA7" "b", "\xA7" "1"});
}

// Arguments of every number form reach a function that tests them, calculates
// with them into its own variables and returns the sum of two calls: leading
// zeros, signs, blanks, decimal commas and group marks, numbers too large to
// keep whole, texts that look like numbers, an overflow, a division by zero
// inside the function and in the argument.
TEST_F(PreparedCallsTest, NumbersOfEveryFormPassThroughCallsAsTheTextPassesThem) {
  ExpectRowsSameAsText(
      {"[Qz.FUNKTION.Form [i]]", "[Qz.FUNKTION.Form [i]]+[Qz.FUNKTION.Form [x]]",
       "[Qz.FUNKTION.Teilt [i]]+[Qz.FUNKTION.Inc [i]]", "[Qz.FUNKTION.Inc [i]]-[Qz.FUNKTION.Teilt [x]]",
       "[Qz.FUNKTION.Form [Qz.FUNKTION.Form [i]]]"},
      {"007", "+3", "-2", " 4", "4 ", "3,5", "1.234,5", "12345678901234567", "999999999999999",
       "-999999999999999", "1e3", "&H10", "1e308*10", "5/0", "abc1", "1]"});
  Fresh("9");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Form [i]]|[Qz.FUNKTION.Form 1]|[Qz.FUNKTION.Form 007]"),
            "17|1|13");
}

TEST_F(PreparedCallsTest, CalculationsAroundAReadGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kCalculatedReadRows, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0",
                                             "-1", "abc", "", "[q", "q]", "2+1"});
}

TEST_F(PreparedCallsTest, CallsGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kCallRows);
  // The functions did run.
  Fresh("9");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Inc [i]]|[Qz.FUNKTION.Fib 10]|[Qz.FUNKTION.Lokal 2]|[y]"),
            "10|55|/3|oben");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Bedingt [i]]|[Qz.FUNKTION.Bedingt 2]|[Qz.FUNKTION.Wie 3]"),
            "18|klein2|0");
}

// Calls whose functions read the rows their call bound, with one argument
// and with more, quoted, assigned over and across a recursive call.
const std::vector<std::string> kParameterRowRows = {
    "[Qz.FUNKTION.Zeile [i]]",
    "[Qz.FUNKTION.Zeile [i];[x]]",
    "[Qz.FUNKTION.Zeile [i]]|[Qz.FUNKTION.Zeile [x];[i];3]|[Qz.FUNKTION.Zeile [i]]",
    "[Qz.FUNKTION.Zeile \"[i];[x]\";\"b\"]",
    "[Qz.FUNKTION.Zeile(\"a;b\";[i])]",
    "[Qz.FUNKTION.Zeile]",
    "[Qz.FUNKTION.Setzt [i]]",
    "[Qz.FUNKTION.Setzt [i]]+[Qz.FUNKTION.Setzt [x]]",
    "[Qz.FUNKTION.Rekurs 3]",
    "[Qz.FUNKTION.Rekurs [i]]",
    "[Qz.FUNKTION.Folge [i]]",
    "[Qz.FUNKTION.Folge 2]/[Qz.FUNKTION.Folge [i]]/[Qz.FUNKTION.Folge 4]",
};

TEST_F(PreparedCallsTest, ParameterRowsHoldWhatEachCallWasGiven) {
  ExpectRowsSameAsText(kParameterRowRows, {"1", "2", "0", "-1", "abc", "", "a;b", "[q", "2+1"});
  Fresh("7");
  // A second position read after a call with one argument, then two, then one
  // again: each call has the rows of its own arguments only.
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Zeile [i]]"), "1::7:7:");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Zeile [i];2]"), "2:2:7;2:7:2");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Zeile [i]]"), "1::7:7:");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Zeile a;b;c]"), "3:b:a;b;c:a:b");
  // Each call's own variables, added in another order below 3; b read before
  // a call has its own, and y, are none of the caller's.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(SubstVars("[Qz.FUNKTION.Folge 3]"), "3:2::k22:1::k11:0::");
    EXPECT_EQ(SubstVars("[Qz.FUNKTION.Folge 1]"), "k11:0::");
  }
  // Quoted arguments keep their ";" and lose their quotes; the whole text
  // stands as written.
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Zeile \"a;b\";c]"), "2:c:\"a;b\";c:a;b:c");
  // An assignment to the parameter changes the declared name's row only.
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Setzt 5]"), "5x:5:5");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Setzt 6]"), "6x:6:6");
  // Each level reads its own rows after the call it made has returned.
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Rekurs 2]"), "ende/1:1:1:1/2:2:1:2");
  EXPECT_EQ(SubstVars("[a]|[n]|[r]|[Zeile.Parameter]|[Rekurs.ParameterAnzahl]"), "||||");
}

// Calls whose own rows a reader sees as a whole or changes: each call, the
// first of a function and every later one, leaves them as the text's call does.
// The same function called again with as many arguments finds the rows its
// last call left; called with another number of them, it lays them out anew.
const std::vector<std::string> kOwnRowReaderRows = {
    "[Qz.FUNKTION.Schreibt [i]]",
    "[Qz.FUNKTION.Schreibt [x]]|[Qz.FUNKTION.Schreibt [i]]",
    "[Qz.FUNKTION.Schreibt [i];[x]]|[Qz.FUNKTION.Schreibt [i]]",
    "[Qz.FUNKTION.Liste [i]]",
    "[Qz.FUNKTION.Liste [x]]|[Qz.FUNKTION.Liste [i]]|[Qz.FUNKTION.Liste 5]",
    "[Qz.FUNKTION.Liste [i];[x]]|[Qz.FUNKTION.Liste]|[Qz.FUNKTION.Liste \"[i];2\"]",
    "[Qz.FUNKTION.Kopie [x]]|[Qz.FUNKTION.Kopie [i]]|[Qz.FUNKTION.Kopie [x];[i]]",
    "[Qz.FUNKTION.Selbe [i]]",
    "[Qz.FUNKTION.Selbe [x]]|[Qz.FUNKTION.Selbe [i]]|[Qz.FUNKTION.Selbe [x];3]",
    "[Qz.FUNKTION.Hinten [i]]|[Qz.FUNKTION.Hinten [x]]",
    "[Qz.FUNKTION.Leert [x]]|[Qz.FUNKTION.Leert [i]]|[Qz.FUNKTION.Leert [i];[x]]",
    "[Qz.FUNKTION.Mehr [i]]|[Qz.FUNKTION.Mehr [x]]",
    "[Qz.FUNKTION.Zeile [i]]|[Qz.FUNKTION.Liste [i]]|[Qz.FUNKTION.Zeile [i]]",
};

TEST_F(PreparedCallsTest, OwnRowsReadWholeOrChangedGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kOwnRowReaderRows, {"1", "2", "0", "-1", "abc", "", "a;b", "[q", "2+1"});
  Fresh("7");
  // What the rows hold, in their order, as the function's reader sees them.
  const std::string listed =
      "QzOV10005"
      "00FListe.Parameter00000017"
      "015Liste.ParameterAnzahl00000011"
      "012Liste.Parameter(1)00000017"
      "001a00000017"
      "001c00000017";
  for (int call = 0; call < 3; ++call) EXPECT_EQ(SubstVars("[Qz.FUNKTION.Liste [i]]"), listed);
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Schreibt 5]"), "neu:2:5:5");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Selbe 4]").substr(0, 22), "4:4n:4n;zwei:2:zwei:2:");
  // Emptied with the other variables, the parameters are gone too.
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Leert 4]"), "::");
}

TEST_F(PreparedCallsTest, StackReadsByPositionGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kStackRows);
  // Index texts that are numbers only to the calculation, or not whole ones.
  ExpectRowsSameAsText(kStackRows, {"1e3", " 5", "05", "+2", "-0", "2,0", "99999999999", "3 "});
  Fresh("2");
  EXPECT_EQ(SubstVars("[Qz.STAPEL(s).WERT [i]]|[Qz.STAPEL(s).WERT 4]|[Qz.STAPEL(s).LETZTERFEHLER]"),
            "b||2");
}

// Calls that a prepared text makes in a frame of their own, as the text calls
// them: errors inside the function (a calculation, a missing label, a value
// too large), the names a call gives (the PARAMETER category, the routine's
// name, the last result) with no argument, one and several, a function of the
// macro context, and calls of both kinds in one line.
const std::vector<std::string> kFrameRows = {
    "[Qz.FUNKTION.Fehler [i]]",
    "[Qz.FUNKTION.Fehler [i]]+[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Gross2 [i]]",
    "[Qz.FUNKTION.Nennt]",
    "[Qz.FUNKTION.Nennt [i]]",
    "[Qz.FUNKTION.Nennt [i];[x];3]",
    "[Qz.FUNKTION.Nennt \"[i];[x]\"]",
    "[Qz.FUNKTION.Inc [i]][Qz.FUNKTION.Nennt [x]]",
    "[Qz.FUNKTION.Makro [i]]",
    "[Qz.FUNKTION.Makro [i]]+[Qz.FUNKTION.Inc [i]]",
    "[Qz.FUNKTION.Nennt [Qz.FUNKTION.Makro [i]]]",
    "[Qz.FUNKTION.Nennt [Qz.FUNKTION.Nennt [i]]]",
};

TEST_F(PreparedCallsTest, CallsInAFrameOfTheirOwnGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kFrameRows);
  Fresh("4");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Nennt [i];5]"), "2:4:5:#" +
                                                       std::to_string(LabelLineOf("FUNKTION.Nennt(a;b)")) +
                                                       ":");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Makro [i]]"), "makro4:1");
  // The errors inside a function are reported as for any routine: the
  // division's box and last error, then the missing label's box, which leaves
  // the function without a value.
  Fresh("4");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Fehler [i]]"), "");
  EXPECT_EQ(dialogs_.Lines().size(), 2u);
  EXPECT_EQ(LastError().Number, 11);
  EXPECT_EQ(CurrentScript().Variables->GetVar("y"), "oben");
}

// What a call meets that its frame leaves to the general way: an event filter
// that takes the routine, one switched off, one for other routines, and no
// run active. Both ways give the same.
TEST_F(PreparedCallsTest, CallsLeftToTheGeneralWayGiveWhatTheTextGives) {
  const std::vector<std::string> rows = {"[Qz.FUNKTION.Inc [i]]", "[Qz.FUNKTION.Fib [i]]",
                                         "[Qz.FUNKTION.Nennt [i]]", "[Qz.FUNKTION.Ohne [i]]",
                                         "[Qz.FUNKTION.Fehler [i]]"};
  for (const char* filter : {"\r\n#*=x", "\r\n#*=#x", "\r\nAnders*=x"}) {
    SCOPED_TRACE(filter);
    gEventVars() = filter;
    ExpectRowsSameAsText(rows, {"1", "4", "abc"});
  }
  gEventVars().clear();
  qz::Run().gRunning = false;
  ExpectRowsSameAsText(rows, {"1", "4", "abc"});
  qz::Run().gRunning = true;
}

// A line read on every pass finds the stack that stands under its name now,
// however the stacks changed between the passes: dropped with the variables,
// made again, another context put in place and the first put back, a context
// emptied for reuse. Each pass reads what the text reads, and what it names.
TEST_F(PreparedCallsTest, AReadOnEveryPassFindsTheStackThatStandsNow) {
  const std::string text =
      "[Qz.STAPEL(s).WERT [i]]/[Qz.STAPEL(S).wert 1]/[Qz.STAPEL(s).LETZTERFEHLER]";
  clScriptLine line;
  line.SetOption(" ", text);
  clScriptContext& script = CurrentScript();
  auto expectRead = [&](const std::string& expected) {
    const std::string textual = SubstVars(text);
    EXPECT_EQ(line.GetOption(" ", true), textual);
    EXPECT_EQ(textual, expected);
    // Read once more: the kept way gives the same again.
    EXPECT_EQ(line.GetOption(" ", true), expected);
  };
  Fresh("2");
  expectRead("b/a/0");
  const std::shared_ptr<clVarContext> first = script.Variables;
  first->InitVars();
  first->SetVar("i", "2", true);
  expectRead("//");
  first->SetVar("stapel(S).Auflegen", "z");
  expectRead("/z/2");
  // A stack is written in the current context.
  script.Variables = std::make_shared<clVarContext>();
  script.Variables->SetVar("i", "1", true);
  for (const char* item : {"x", "y"}) script.Variables->SetVar("STAPEL(s).AUFLEGEN", item);
  expectRead("x/x/0");
  script.Variables = first;
  expectRead("/z/2");
  first->EmptyForReuse();
  first->SetVar("i", "1", true);
  expectRead("//");
  first->SetVar("STAPEL(s).AUFLEGEN", "neu");
  expectRead("neu/neu/0");
}

// The function labels changed between the reads: both ways call the function as
// it is defined now.
TEST_F(PreparedCallsTest, AFunctionDefinedAgainIsCalledAsItStandsNow) {
  ExpectRowsSameAsText({"[Qz.FUNKTION.Inc [i]]"});
  clScriptContext& script = CurrentScript();
  for (int32_t n = 1; n <= script.LineCount(); ++n) {
    clScriptLine& line = *script.Cmd(n);
    if (line.Command == kLabelCommand && line.GetOption(" ") == "FUNKTION.Inc(a)") {
      line.SetOption(" ", "FUNKTION.Inc(b;a=7)");
      script.Cmd(n + 1)->SetOption("A", "[a]*10+[b]");
    }
  }
  ExpectRowsSameAsText({"[Qz.FUNKTION.Inc [i]]", "[Qz.FUNKTION.Inc [i];[x]]"});
  Fresh("1");
  EXPECT_EQ(SubstVars("[Qz.FUNKTION.Inc 2;3]"), "32");
}

// Recursion past the bound of the return stack: both ways stop at the same call
// with the same box.
TEST_F(PreparedCallsTest, RecursionPastTheBoundStopsAlikeBothWays) {
  ExpectSameAsText("[Qz.FUNKTION.Tief [i]]", "1");
  Fresh("1");
  SubstVars("[Qz.FUNKTION.Tief [i]]");
  EXPECT_FALSE(dialogs_.Lines().empty());
  // Two calls in each calculated return: the first one's recursion stops the run,
  // and the second is not called on the way back.
  ExpectSameAsText("[Qz.FUNKTION.Zwei [i]]", "1");
  ExpectSameAsText("[Qz.FUNKTION.Zwei [i]]+[Qz.FUNKTION.Zwei [x]]", "1");
  Fresh("1");
  SubstVars("[Qz.FUNKTION.Zwei [i]]");
  ASSERT_EQ(dialogs_.Lines().size(), 1u);
  ASSERT_EQ(dialogs_.Entries().size(), 1u);
  // The box log is written in UTF-8.
  EXPECT_EQ(dialogs_.Entries().front().text,
            "Stapel-\xC3\x9C"
            "berlauf!");
}

// Calls read from a line again and again keep how their reference reads and
// where their function's label stands: a result field, a name with a dot, a
// field that is no number, each read once and then as kept; with arguments
// written out as well, final or formatted, without the prefix, in another
// case, of a missing function or one that gives a reference or nothing.
const std::vector<std::string> kKeptCallRows = {
    "[Qz.FUNKTION.Zeile(2) [i];[x]]",
    "[Qz.FUNKTION.Zeile(1) [i]]+[Qz.FUNKTION.Zeile(3) [x];[i]]",
    "[Qz.FUNKTION.Inc(0) [i]]",
    "[Qz.FUNKTION.Inc(-1) [i]]",
    "[Qz.FUNKTION.Inc(x) [i]]",
    "[Qz.FUNKTION.Inc.Mehr [i]]",
    "[Qz.FUNKTION.Fib(1) [i]]+[Qz.FUNKTION.Fib [x]]",
    "[Qz.FUNKTION.Zeile a;b]",
    "[Qz.FUNKTION.Zeile(2) a;b]+[i]",
    "[Qz.FUNKTION.Inc 5$]",
    "[Qz.FUNKTION.Inc 5]$",
    "[Qz.FUNKTION.Inc 5\xA7" "0.00]",
    "[FUNKTION.Inc 5]",
    "[Qz.funktion.INC 2]*[i]",
    "[Qz.FUNKTION.Fehlt 1]",
    "[Qz.FUNKTION.Zeigt 1]",
    "[Qz.FUNKTION.Zeigt 1$]",
    "[Qz.FUNKTION.Ohne 3]",
    "[Qz.FUNKTION.Nichts 3]",
    "[i][Qz.FUNKTION.Inc 2][x]",
};

TEST_F(PreparedCallsTest, KeptCallsGiveWhatTheTextGives) {
  ExpectRowsSameAsText(kKeptCallRows, {"1", "4", "0", "abc", "", "a;b", "[q", "2+1"});
}

// A line read on every pass calls the function that stands now: its label
// switched off and another one added further down, another script in use
// with its own, and the first one back; with its argument from a variable and
// written out.
TEST_F(PreparedCallsTest, AKeptCallFindsTheFunctionThatStandsNow) {
  const std::vector<std::string> texts = {"[Qz.FUNKTION.Inc [i]]", "[Qz.FUNKTION.Inc 4]"};
  std::vector<clScriptLine> lines(texts.size());
  for (size_t n = 0; n < texts.size(); ++n) lines[n].SetOption(" ", texts[n]);
  auto expectRead = [&](const std::string& expected) {
    for (size_t n = 0; n < texts.size(); ++n) {
      SCOPED_TRACE(texts[n]);
      EXPECT_EQ(SubstVars(texts[n]), expected);
      for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(lines[n].GetOption(" ", true), expected) << read;
      }
    }
  };
  Fresh("4");
  expectRead("5");
  clScriptContext& script = CurrentScript();
  for (int32_t n = 1; n <= script.LineCount(); ++n) {
    clScriptLine& label = *script.Cmd(n);
    if (label.Command == kLabelCommand && label.GetOption(" ") == "FUNKTION.Inc(a)") {
      label.Flags = lineflag::kSwitchedOff;
    }
  }
  Function("FUNKTION.Inc(a)", {{kReturnCommand, {{"A", "[a]*10"}, {"B", ""}}}});
  script.InitializeLabels();
  expectRead("40");
  const std::shared_ptr<clScriptContext> first = Scripts().gCurrentScript;
  auto other = std::make_shared<clScriptContext>();
  other->Variables = first->Variables;
  Scripts().gCurrentScript = other;
  AddLine(kLeaveCommand, {{"C", ""}});
  Function("FUNKTION.Inc(a)", {{kReturnCommand, {{"A", "[a]-1"}, {"B", ""}}}});
  expectRead("3");
  Scripts().gCurrentScript = first;
  expectRead("40");
}

}  // namespace
}  // namespace qz
