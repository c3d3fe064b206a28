#include "extensions/dll_plugins/register_dll_plugins.h"

#include <cstdio>
#include <memory>

#include "extensions/dll_calls/dll_library_table.h"
#include "extensions/dll_plugins/cmd_pbpi.h"
#include "extensions/plugins/plugin_manager.h"
#include "model/text/splitters.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/extension_service.h"

namespace qz {
namespace {

bool InitDllPlugin(clCmdPBPI& adapter) {
  PluginCallScope call;
  try {
    return adapter.Init();
  } catch (...) {
    return false;
  }
}

}  // namespace

bool AddPBPI(clPluginManager& manager, const std::string& folder, const std::string& fileName,
             int16_t& lastCmd) {
  std::string path = folder;
  if (!path.empty()) AddBackslash(path);
  path += fileName;
  if (!PluginDllAllowed(FindFilePath(path))) return false;
  const auto adapter = std::make_shared<clCmdPBPI>(path);
  if (!InitDllPlugin(*adapter)) {
    std::fprintf(stderr, "%s\n", AnsiToUtf8("Ung\xFCltiges DLL-PlugIn: " + fileName).c_str());
    return false;
  }
  if (!manager.RegisterPlugin(adapter, lastCmd)) {
    // The first plug-in of a number keeps it; the user learns why this one is idle.
    if (!manager.GetPlugin(adapter->CmdNumber())) return false;
    std::fprintf(stderr, "quazor: %s: not registered: command number %d is taken\n",
                 ResolveDllPath(adapter->DLLName).c_str(), adapter->CmdNumber());
    return false;
  }
  manager.RecordFile(adapter->CmdNumber(), path);
  return true;
}

void RegisterDllPlugins() {
  Extensions().PluginAddPBPI = [](const std::string& folder, const std::string& fileName,
                                  int16_t& lastCmd) {
    const std::shared_ptr<clPluginManager> manager = PluginManager();
    return manager && AddPBPI(*manager, folder, fileName, lastCmd);
  };
}

}  // namespace qz
