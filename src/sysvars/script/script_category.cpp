#include "sysvars/script/script_category.h"

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/run/run_preparation.h"
#include "core/state/app_object.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int32_t kExtensionCommand = -1;

int16_t Int16OrOverflow(double value) {
  const std::optional<int16_t> whole = RoundToInt16(value);
  if (!whole) RaiseError(err::kOverflow);
  return *whole;
}

int32_t Int32OrOverflow(double value) {
  const std::optional<int32_t> whole = RoundToInt32(value);
  if (!whole) RaiseError(err::kOverflow);
  return *whole;
}

// The leading plain decimal number of a text (blanks, a sign, digits, a "." and
// more digits); 0 without one.
double LeadingDecimal(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  if (text[start] == '+') ++start;
  double value = 0;
  std::from_chars(text.data() + start, text.data() + text.size(), value, std::chars_format::fixed);
  return value;
}

// Word n of a command line: blanks inside double quotes do not separate, and one
// pair of enclosing quotes is removed. "" for n below 1 and beyond the last word.
std::string CommandLineWord(std::string line, int16_t n) {
  if (n < 1) return {};
  std::string head;
  for (int16_t word = 1; word < n; ++word) {
    if (!TakeHeadQuoted(line, head, ' ')) return {};
  }
  std::string rest;
  SplitFirstQuoted(line, rest, " ");
  return StripQuotes(line);
}

// The folder of the script file, else the program's, with a trailing separator.
std::string ScriptFolder(const clScriptContext& script) {
  std::string file = script.FN;
  std::string folder;
  SplitPath(file, folder);
  if (folder.empty()) folder = Preparation().gAppPath;
  return AddBackslash(folder);
}

bool IsCommandOf(const clScriptLine& line, int32_t command, std::string_view name) {
  return line.Command == command ||
         (line.Command == kExtensionCommand && EqualsNoCase(line.GetOption("F"), name));
}

// The first line of the command after (step 1) or before (step -1) the program
// counter; "" when there is none.
std::string NeighbourLine(clScriptContext& script, std::string_view argument, int32_t step) {
  const int32_t command = Int32OrOverflow(CalcExpr(argument));
  for (int32_t index = Run().gCurLine + step; index >= 1 && index <= script.LineCount();
       index += step) {
    if (IsCommandOf(*script.Cmd(index), command, argument)) return std::to_string(index);
  }
  return {};
}

std::string Pixels(std::string_view argument, bool vertical) {
  const float length = static_cast<float>(CalcExpr(argument));
  return FormatSingle(ConvertUnits(length, scale::kUser, scale::kPixels, vertical));
}

// Line n in its stored form; the preset outside the lines.
std::string LineCode(clScriptContext& script, std::string_view argument,
                     const std::string& preset) {
  const double n = CalcExpr(argument);
  if (n < 1 || n > script.LineCount()) return preset;
  return script.Cmd(static_cast<int32_t>(n))->Serialized();
}

struct ScriptField {
  std::string_view name;
  std::function<std::string(const clScriptContext&)> read;
};

std::string Number(int64_t value) { return std::to_string(value); }

// The fields a script can read of itself by name. The password of an encrypted
// script is not among them.
const std::array<ScriptField, 24>& ScriptFields() {
  static const std::array<ScriptField, 24> fields = {{
      {"FN", [](const clScriptContext& s) { return s.FN; }},
      {"EXEFN", [](const clScriptContext& s) { return s.EXEFN; }},
      {"Titel", [](const clScriptContext& s) { return s.Titel; }},
      {"CmdLine", [](const clScriptContext& s) { return s.CmdLine; }},
      {"IconFN", [](const clScriptContext& s) { return s.IconFN; }},
      {"Copyright", [](const clScriptContext& s) { return s.Copyright; }},
      {"Firma", [](const clScriptContext& s) { return s.Firma; }},
      {"ProdName", [](const clScriptContext& s) { return s.ProdName; }},
      {"Comment", [](const clScriptContext& s) { return s.Comment; }},
      {"Description", [](const clScriptContext& s) { return s.Description; }},
      {"Trademark", [](const clScriptContext& s) { return s.Trademark; }},
      {"OFilename", [](const clScriptContext& s) { return s.OFilename; }},
      {"Version", [](const clScriptContext& s) { return s.Version; }},
      {"PVersion", [](const clScriptContext& s) { return s.PVersion; }},
      {"InternalName", [](const clScriptContext& s) { return s.InternalName; }},
      {"ObjectName", [](const clScriptContext& s) { return s.ObjectName; }},
      {"ObjectID", [](const clScriptContext& s) { return s.ObjectID; }},
      {"ReturnValue", [](const clScriptContext& s) { return s.ReturnValue; }},
      {"LastIRName", [](const clScriptContext& s) { return s.LastIRName; }},
      {"ErrorLabel", [](const clScriptContext& s) { return s.ErrorLabel; }},
      {"CompileMode", [](const clScriptContext& s) { return Number(s.CompileMode); }},
      {"CompileCount", [](const clScriptContext& s) { return Number(s.CompileCount); }},
      {"CompiledWith", [](const clScriptContext& s) { return Number(s.CompiledWith); }},
      {"DefaultMeasurement", [](const clScriptContext& s) { return Number(s.DefaultMeasurement); }},
  }};
  return fields;
}

std::string ReadScriptField(const clScriptContext& script, std::string_view name) {
  for (const auto& field : ScriptFields()) {
    if (EqualsNoCase(field.name, name)) return field.read(script);
  }
  return {};
}

using ScriptKeyAnswer = std::string (*)(clScriptContext& script, const std::string& argument,
                                        const std::string& preset);

// Every key looked up by name in a table built once: a loop may ask one on
// every pass.
const KeyTable<ScriptKeyAnswer>& ScriptKeys() {
  using S = clScriptContext&;
  using A = const std::string&;
  static const KeyTable<ScriptKeyAnswer> kKeys = {
      {"VERSION", [](S s, A, A) -> std::string { return s.Version; }},
      {"KOMMENTAR", [](S s, A, A) -> std::string { return s.Comment; }},
      {"DATEI", [](S s, A, A) -> std::string { return s.FN; }},
      {"HILFEDATEINAME", [](S, A, A) -> std::string { return App().HelpFile; }},
      {"SCHONDA", [](S, A, A) -> std::string { return App().PrevInstance ? "-1" : "0"; }},
      {"PFAD", [](S s, A, A) -> std::string { return ScriptFolder(s); }},
      {"TITEL", [](S s, A, A) -> std::string { return s.Titel; }},
      {"BUILD", [](S s, A, A) -> std::string { return Number(s.CompileCount); }},
      {"GE\xC4NDERT", [](S s, A, A) -> std::string { return s.ScriptChanged ? "1" : "0"; }},
      {"EXE", [](S s, A, A) -> std::string { return s.EXEFN; }},
      {"EXEDATEINAME", [](S, A, A) -> std::string { return ProgramName(); }},
      {"IMEDITOR", [](S, A, A) -> std::string { return "0"; }},
      {"IMDESIGNER", [](S, A, A) -> std::string { return "0"; }},
      {"CMDLINE", [](S s, A, A) -> std::string { return s.CmdLine; }},
      {"CMDPARA",
       [](S s, A argument, A) -> std::string {
         return CommandLineWord(s.CmdLine, Int16OrOverflow(LeadingDecimal(argument)));
       }},
      {"AKTUELLESEREIGNIS", [](S s, A, A) -> std::string { return s.LastIRName; }},
      {"L\xC4UFT", [](S, A, A) -> std::string { return "1"; }},
      {"R\xDC"
       "CKGABEWERT",
       [](S s, A, A) -> std::string { return s.ReturnValue; }},
      {"QZVERSION", [](S s, A, A) -> std::string { return Number(s.CompiledWith); }},
      {"ENDEGRUND", [](S, A, A) -> std::string { return Number(Run().gEndReason); }},
      {"ANZAHLZEILEN", [](S s, A, A) -> std::string { return Number(s.LineCount()); }},
      {"VARIABLENSERIALISIERT", [](S s, A, A) -> std::string { return s.Variables->Serialized(); }},
      {"MARKENZEILE",
       [](S s, A argument, A) -> std::string { return Number(s.GetLabelIndex(argument)); }},
      {"AKTUELLEZEILE", [](S, A, A) -> std::string { return Number(Run().gCurLine); }},
      {"N\xC4"
       "CHSTEZEILE",
       [](S s, A argument, A) -> std::string { return NeighbourLine(s, argument, 1); }},
      {"VORHERIGEZEILE",
       [](S s, A argument, A) -> std::string { return NeighbourLine(s, argument, -1); }},
      {"PIXELX", [](S, A argument, A) -> std::string { return Pixels(argument, false); }},
      {"PIXELY", [](S, A argument, A) -> std::string { return Pixels(argument, true); }},
      {"ZEILENCODE",
       [](S s, A argument, A preset) -> std::string { return LineCode(s, argument, preset); }},
      {"EIGENSCHAFT",
       [](S s, A argument, A) -> std::string { return ReadScriptField(s, argument); }},
  };
  return kKeys;
}

std::string ReadScriptKey(clScriptContext& script, const std::string& key,
                          const std::string& argument, const std::string& preset) {
  const ScriptKeyAnswer* answer = FindKey(ScriptKeys(), key);
  return answer ? (*answer)(script, argument, preset) : std::string();
}

using ScriptKeyWrite = void (*)(clScriptContext& script, const std::string& value);

const KeyTable<ScriptKeyWrite>& ScriptWrites() {
  using S = clScriptContext&;
  using V = const std::string&;
  static const KeyTable<ScriptKeyWrite> kKeys = {
      {"HILFEDATEINAME", [](S, V value) { App().HelpFile = value; }},
      {"VARIABLENSERIALISIERT", [](S script, V value) { script.Variables->Serialized(value); }},
      {"VARIABLENL\xD6"
       "SCHEN",
       [](S script, V) { script.Variables->InitVars(); }},
      {"TITEL", [](S script, V value) { script.Titel = value; }},
      {"AKTUELLEZEILE", [](S, V value) { Run().gCurLine = Int32OrOverflow(CalcExpr(value) - 1); }},
  };
  return kKeys;
}

}  // namespace

clScriptContext& ResolveScriptLevel(const std::string& index) {
  int16_t climbed = 0;
  if (index.empty()) return GetScriptContextUp(-1, climbed);
  return GetScriptContextUp(Int16OrOverflow(CalcExpr(index)), climbed);
}

std::string SubstScriptProps(CategoryQuery& query) {
  std::string key = query.property;
  std::string argument = query.upperArgs;
  std::string inner;
  CutParens(key, inner);
  if (!inner.empty()) argument = inner;
  return ReadScriptKey(ResolveScriptLevel(query.index), key, argument, query.preset);
}

void SetScriptProps(const SysVarName& name, std::string& value, std::string&) {
  std::string key = name.property;
  TakeParenArg(key, false, true);
  clScriptContext& script = ResolveScriptLevel(name.index);
  if (const ScriptKeyWrite* write = FindKey(ScriptWrites(), key)) (*write)(script, value);
}

}  // namespace qz
