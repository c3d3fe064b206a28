#include "extensions/dll_calls/register_dll_calls.h"

#include "extensions/dll_calls/dll_calls.h"
#include "extensions/dll_calls/dll_library_table.h"
#include "services/extension_service.h"

namespace qz {

void RegisterDllCalls() {
  ExtensionService& service = Extensions();
  service.InitDllCall = [] { InitDllCall(); };
  service.ClearDllSignatures = [] { ClearDllSignatures(); };
  service.FreeAllDlls = [](int16_t mode) { FreeAllDlls(mode != 0); };
  service.CallDllDirect = [](const std::string& callText) { return CallDllDirect(callText); };
  service.CallDllBySignature = [](const std::string& name, const std::string& argText) {
    return CallDllBySignature(name, argText);
  };
  service.DefineDllSignature = [](const std::string& name, const std::string& callText) {
    DefineDllSignature(name, callText);
  };
  service.FreeDll = [](const std::string& name) { FreeDll(name); };
  service.IsDotNetInstalled = [] { return IsDotNetInstalled(); };
}

}  // namespace qz
