#include "extensions/dll_calls/dll_calls.h"

#include <memory>
#include <optional>

#include "core/errors/error_report.h"
#include "extensions/dll_calls/dll_invoke.h"
#include "extensions/dll_calls/dll_library_table.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr const char* kDllCallTitle = "DLL-Aufruf";

DllSignature* FindDllSignature(const std::string& name) {
  for (DllSignature& signature : DllSignatures().signatures) {
    if (EqualsNoCase(signature.Name, name)) return &signature;
  }
  return nullptr;
}

// Stores the by-reference results in the current script's variables. The
// context is held for the stores: a name may reach the system-variable writer,
// which can run script code.
void WriteDllResults(const std::vector<DllArgument>& args) {
  const std::shared_ptr<clScriptContext> script = SharedCurrentScript();
  const std::shared_ptr<clVarContext> variables = script->Variables;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i].ByReference()) variables->SetVar(args[i].Name, DllWrittenBackText(args[i]));
  }
}

}  // namespace

void InitDllCall() {
  ResetDllLibraries();
  ClearDllSignatures();
}

void ClearDllSignatures() { DllSignatures().signatures.clear(); }

void DefineDllSignature(const std::string& name, const std::string& callText) {
  if (name.empty()) return;
  DllSignature* signature = FindDllSignature(name);
  if (!signature) signature = &DllSignatures().signatures.emplace_back();
  signature->Name = name;
  signature->Args = ParseDllArgs(callText);
  if (DllArgumentCount(signature->Args) == 0) {
    ShowRuntimeError("Ung\xFCltige DLL-Signatur f\xFCr " + name, kDllCallTitle);
  }
}

std::string CallDllDirect(const std::string& callText) {
  std::vector<DllArgument> args = ParseDllArgs(callText);
  if (!TypeDllArgs(args)) return {};
  return ExecuteDllCall(args);
}

std::string CallDllBySignature(const std::string& name, const std::string& argText) {
  const DllSignature* signature = FindDllSignature(name);
  if (!signature) {
    ShowRuntimeError("DLL-Signatur " + name + " nicht definiert", kDllCallTitle);
    return {};
  }
  if (argText.empty()) return {};
  std::vector<DllArgument> args;
  if (!MergeDllSignature(signature->Args, argText, args)) return {};
  return ExecuteDllCall(args);
}

std::string ExecuteDllCall(std::vector<DllArgument>& args) {
  // Without a function name there is nothing to call.
  if (args.size() < 2) return {};
  const std::string dllName(TrimBlanks(args[0].Value));
  const std::string functionName(TrimBlanks(args[1].Value));
  void* function = GetDllProc(dllName, functionName, false);
  if (!function) return {};
  const std::optional<int32_t> result = InvokeDllFunction(function, args);
  if (!result) return {};
  WriteDllResults(args);
  return std::to_string(*result);
}

bool IsDotNetInstalled() { return false; }

}  // namespace qz
