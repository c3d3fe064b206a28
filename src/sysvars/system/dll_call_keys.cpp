#include "sysvars/system/dll_call_keys.h"

#include "services/extension_service.h"

namespace qz {

std::string ReadDllCallKey(const DllCallKeyRequest& request) {
  if (request.query) return {};
  if (!request.parenArgument && request.argumentList.empty()) {
    return Extensions().CallDllDirect(request.argument);
  }
  return Extensions().CallDllBySignature(request.argument, request.argumentList);
}

std::string ReadFreeDllKey(const std::string& argument) {
  Extensions().FreeDll(argument);
  return {};
}

std::string ReadDotNetInstalledKey() { return Extensions().IsDotNetInstalled() ? "1" : "0"; }

void WriteDllSignatureKey(const std::string& name, const std::string& callText) {
  Extensions().DefineDllSignature(name, callText);
}

}  // namespace qz
