#include "commands/function_call/function_call_cmd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/calls/label_calls.h"
#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/run/dispatch.h"
#include "core/run/script_loading.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/extension_service.h"
#include "system/file_props/file_checks.h"

namespace qz {
namespace {

constexpr const char* kTitle = "Externe Funktion";
constexpr std::string_view kMacroMarker = "~MAKRO:";
constexpr char kLabelCall = 'K';

struct FunctionCall {
  std::string function;  // the label, or the procedure of the script code
  std::string file;      // as written, quotes removed
  int32_t timeLimit = -1;
  bool chain = false;
  char kind = '\0';  // 'K' label call, 'V' VBScript, 'J' JScript, '\0' none (JScript)
};

// Seconds to whole milliseconds; 0 or less is no limit (-1).
int32_t TimeLimit(const std::string& seconds) {
  const std::optional<int32_t> milliseconds = RoundToInt32(CalcExpr(seconds) * 1000);
  if (!milliseconds) RaiseError(err::kOverflow);
  return *milliseconds <= 0 ? -1 : *milliseconds;
}

FunctionCall ReadCall(const clScriptLine& line) {
  FunctionCall call;
  call.function = line.GetOption(" ", true);
  call.file = line.GetOption("\xAE", true);
  StripQuotes(call.file);
  call.timeLimit = TimeLimit(line.GetOption("T"));
  call.chain = line.OptionPresent("C");
  // Of D, V and J the later one in this order wins.
  constexpr std::pair<const char*, char> kKinds[] = {{"D", kLabelCall}, {"V", 'V'}, {"J", 'J'}};
  for (const auto& [option, kind] : kKinds) {
    if (line.OptionPresent(option)) call.kind = kind;
  }
  return call;
}

void RunScriptCode(const clScriptLine& line, const FunctionCall& call) {
  std::string code;
  if (!call.file.empty()) {
    const std::string path = FindFilePath(call.file);
    if (!FileExists(path, fileattr::kAny)) {
      MessageBox("Skriptdatei '" + path + "' nicht gefunden!", kTitle, mb::kIconError);
      return;
    }
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content) RaiseError(err::kPathFileAccess);
    code = std::move(*content);
  } else {
    code = line.GetOption("\xAF", true);
  }
  const std::string language = call.kind == '\0' ? std::string() : std::string(1, call.kind);
  Extensions().RunWindowsScript(language, code, call.function, call.timeLimit);
}

bool IsQz3File(std::string_view file) {
  return file.size() >= 4 && EqualsNoCase(file.substr(file.size() - 4), ".QZ3");
}

// Loads the external script file into the macro context behind its marker
// label. False, after the box, when the file does not exist; found receives the
// function's label in the loaded lines (-1 when the file did not load or has no
// such label).
bool LoadIntoMacroContext(const FunctionCall& call, const std::string& resolved, int32_t& found) {
  if (!FileExists(resolved, fileattr::kAny)) {
    ReportScriptError("Externe Skriptdatei '" + resolved + "' nicht gefunden!", kTitle);
    return false;
  }
  const std::shared_ptr<clScriptContext> macro = SharedMacroScript();
  clScriptLine& marker = macro->AddLine();
  marker.Command = kLabelCommand;
  marker.SetOption(" ", std::string(kMacroMarker) + call.file);
  // The reader builds the macro context's labels again, the marker's among them.
  if (LoadExternalScript(*macro, resolved) != 0) found = macro->GetLabelIndex(call.function);
  return true;
}

// The function's label in the macro context as the call finds it before
// loading anything; -1 when not found. loaded: the call's file is in the macro
// context already (its marker label exists), so it is never loaded again.
int32_t FindInMacroContext(const clScriptLine& line, const FunctionCall& call, bool& loaded) {
  if (line.OptionPresent("F")) {
    NewMacroContext();
    return -1;
  }
  clScriptContext& macro = MacroScript();
  if (call.file.empty()) return macro.GetLabelIndex(call.function);
  loaded = macro.GetLabelIndex(std::string(kMacroMarker) + call.file) >= 0;
  if (!loaded || call.function.empty()) return -1;
  return macro.GetLabelIndex(call.function);
}

void CallMacroLabel(const clScriptLine& line, const FunctionCall& call) {
  bool loaded = false;
  int32_t found = FindInMacroContext(line, call, loaded);
  if (loaded && call.function.empty()) return;
  std::string resolved;
  if (found < 0 && !loaded) {
    if (IsQz3File(call.file)) {
      ShowRuntimeError("QZ3-Skripte k\xF6nnen nicht eingebunden werden", kTitle);
      return;
    }
    if (call.file.empty()) {
      ReportScriptError("Makro '" + call.function + "' nicht gefunden!", kTitle);
      return;
    }
    resolved = FindFilePath(call.file);
    if (!LoadIntoMacroContext(call, resolved, found)) return;
  }
  if (found >= 0) {
    int32_t endLine = 0;
    CallContextLabel(SharedMacroScript(), call.function, found, endLine, call.chain);
  } else if (!call.function.empty()) {
    if (resolved.empty()) resolved = FindFilePath(call.file);
    ReportScriptError("Externe Funktion '" + call.function + "' nicht gefunden!\r\n" + resolved,
                      kTitle);
  }
}

}  // namespace

int CallFunctionCmd(clScriptLine& line) {
  const FunctionCall call = ReadCall(line);
  if (call.kind == kLabelCall) {
    CallMacroLabel(line, call);
  } else {
    RunScriptCode(line, call);
  }
  return 0;
}

void RegisterFunctionCall() { Dispatch().commands[kFunctionCallCommand] = CallFunctionCmd; }

}  // namespace qz
