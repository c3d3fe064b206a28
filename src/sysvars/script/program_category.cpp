#include "sysvars/script/program_category.h"

#include <string_view>

#include "core/calls/label_calls.h"
#include "core/expressions/date_text.h"
#include "core/expressions/expression.h"
#include "core/run/run_preparation.h"
#include "core/state/app_object.h"
#include "core/support/shared_helpers.h"
#include "generated/version.h"
#include "model/text/splitters.h"
#include "platform/app_version.h"
#include "platform/fault.h"
#include "platform/files/paths.h"
#include "platform/text/key_table.h"
#include "platform/text/number.h"
#include "system/processes/process_priority.h"

namespace qz {
namespace {

// The day the run time's features were fixed: 15 August 2010.
constexpr int64_t kBuildDay = 40405;
constexpr std::string_view kProductVersion = "4.0.5";
constexpr std::string_view kProgramLineBreak = "\r\n";

int32_t VersionI() {
  return QUAZOR_VERSION_MAJOR * 1000000 + QUAZOR_VERSION_MINOR * 10000 +
         QUAZOR_VERSION_PATCH * 100 + 1;
}

// The variables of the active entries of the event filter whose pattern fits.
std::string EventVariables(std::string_view pattern) {
  const std::string& filter = gEventVars();
  std::string variables;
  std::string variable;
  for (int32_t line = FindNameValue(filter, 0, pattern, variable); line != 0;
       line = FindNameValue(filter, line, pattern, variable)) {
    if (variable.starts_with('#')) continue;
    if (!variables.empty()) variables += kProgramLineBreak;
    variables += variable;
  }
  return variables;
}

std::string ProgramFolderText() {
  std::string folder = Preparation().gAppPath;
  return AddBackslash(folder);
}

std::string ApplicationProperty(std::string_view key) {
  std::string value;
  ReadAppProperty(key, value);
  return value;
}

using ProgramKeyAnswer = std::string (*)(const std::string& pattern);

// Every key looked up by name in a table built once.
const KeyTable<ProgramKeyAnswer>& ProgramKeys() {
  using P = const std::string&;
  static const KeyTable<ProgramKeyAnswer> kKeys = {
      {"DATUM", [](P) { return ShortDateText(SerialDayZero().addDays(kBuildDay)); }},
      {"VERSION", [](P) { return GetAppVersion(); }},
      {"VERSIONR", [](P) { return GetAppVersionR(); }},
      {"VERSIONL", [](P) { return std::to_string(GetAppVersionNumber()); }},
      {"VERSIONI", [](P) { return std::to_string(VersionI()); }},
      {"BUILD", [](P) -> std::string { return "1"; }},
      {"QZVERSION", [](P) { return std::string(kProductVersion); }},
      {"QZVERSIONR", [](P) { return std::string(kProductVersion) + ".1"; }},
      {"QZVERSIONL", [](P) -> std::string { return "400005"; }},
      {"QZVERSIONI", [](P) -> std::string { return "40000501"; }},
      {"BETA", [](P) -> std::string { return "0"; }},
      {"PFAD", [](P) { return ProgramFolderText(); }},
      {"NAME", [](P) { return ProgramName(); }},
      {"TITEL", [](P) { return App().Title; }},
      {"TASKSICHTBAR", [](P) -> std::string { return App().TaskVisible ? "1" : "0"; }},
      {"PRIORIT\xC4T", [](P) { return std::to_string(GetProcessPriority(0, 0)); }},
      {"EREIGNISVARIABLE", [](P pattern) { return EventVariables(pattern); }},
  };
  return kKeys;
}

// The pattern in the key's parentheses and the value.
using ProgramKeyWrite = void (*)(const std::string& pattern, const std::string& value);

const KeyTable<ProgramKeyWrite>& ProgramWrites() {
  using P = const std::string&;
  static const KeyTable<ProgramKeyWrite> kKeys = {
      {"TITEL", [](P, P value) { App().Title = value; }},
      {"TASKSICHTBAR", [](P, P value) { App().TaskVisible = CalcExpr(value) != 0; }},
      {"PRIORIT\xC4T",
       [](P, P value) {
         const std::optional<int32_t> level = RoundToInt32(CalcExpr(value));
         if (!level) RaiseError(err::kOverflow);
         SetProcessPriority(*level, 0);
       }},
      {"EREIGNISVARIABLE", [](P pattern, P value) { AddNameValue(gEventVars(), pattern, value); }},
      {"EREIGNISVARIABLENL\xD6"
       "SCHEN",
       [](P, P value) { DisableNameValue(gEventVars(), value); }},
  };
  return kKeys;
}

}  // namespace

std::string SubstProgramProps(CategoryQuery& query) {
  std::string key = query.property;
  const std::string pattern = TakeParenArg(key, false, true);
  if (const ProgramKeyAnswer* answer = FindKey(ProgramKeys(), key)) return (*answer)(pattern);
  return ApplicationProperty(key);
}

void SetProgramProps(const SysVarName& name, std::string& value, std::string&) {
  std::string key = name.property;
  const std::string pattern = TakeParenArg(key, false, true);
  if (const ProgramKeyWrite* write = FindKey(ProgramWrites(), key)) return (*write)(pattern, value);
  WriteAppProperty(key, value);
}

}  // namespace qz
