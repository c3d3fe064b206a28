#include "extensions/plugins/plugin_discovery.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "core/run/run_preparation.h"
#include "core/support/shared_helpers.h"
#include "extensions/agent/agent_plugin.h"
#include "extensions/plugins/declared_control_plugin.h"
#include "extensions/plugins/object_plugin_catalog.h"
#include "extensions/plugins/plugin_manager.h"
#include "model/codecs/codec_settings.h"
#include "model/script/command_numbers.h"
#include "model/script/script_state.h"
#include "platform/app/display_gate.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/libraries/code_folders.h"
#include "services/extension_service.h"
#include "system/files/file_listing.h"
#include "system/registry/registry_store.h"

namespace qz {
namespace {

constexpr int16_t kFirstPluginNumber = 57;
constexpr int16_t kLastDiscoveredNumber = 90;
// A number no plug-in control may take.
constexpr int16_t kReservedNumber = 61;
constexpr int16_t kAgentNumber = 59;

std::string PluginClassesRootValue(const std::string& key) {
  int32_t root = regroot::kClassesRoot;
  return ReadRegValue(root, key, "");
}

std::string PluginControlKey(int32_t number) {
  return "QzPI" + std::to_string(number) + ".QzPICtrl";
}

// A plug-in control that the catalog's metadata declares: registered under its
// declared number and category, made on its first use.
void AddDeclaredControl(clPluginManager& manager, const OfferedClass& offered, int16_t number,
                        const std::string& registryProgId, int16_t& lastCmd) {
  if (!offered.control) {
    std::fprintf(stderr, "quazor: %s offers %s without declaring it a plug-in control\n",
                 offered.library.c_str(), offered.progId.c_str());
    return;
  }
  const int16_t declared = offered.control->number;
  auto make = [number, registryProgId, library = offered.library]() {
    std::shared_ptr<IQzPlugin1> made;
    if (const auto& create = Plugins().hosts.CreateControlPlugin) {
      made = create(number, registryProgId).plugin;
    }
    if (!made) {
      std::fprintf(stderr, "quazor: the plug-in control of %s cannot be made\n", library.c_str());
    }
    return made;
  };
  auto plugin = std::make_shared<DeclaredControlPlugin>(declared, offered.control->category, make);
  // The control is hosted under the number the registry key names: that is
  // where taking it down and its designer picture find it.
  if (manager.RegisterPlugin(plugin, lastCmd)) manager.RecordControl(number, offered.library);
}

// The plug-in control of a number: the one the program's plug-ins declare for
// the ProgID the registry names (else "QzPI<n>.QzPICtrl"); once the display's
// code is there, also one its own classes make (made at once).
void AddControlPlugin(clPluginManager& manager, const PluginCatalog& catalog, int16_t number,
                      bool displayControls, int16_t& lastCmd) {
  const std::string registryProgId = PluginClassesRootValue(PluginControlKey(number));
  const std::string progId = registryProgId.empty() ? PluginControlKey(number) : registryProgId;
  if (const auto found = catalog.classes.find(ProgIdKey(progId)); found != catalog.classes.end()) {
    AddDeclaredControl(manager, found->second, number, registryProgId, lastCmd);
    return;
  }
  const auto& create = Plugins().hosts.CreateControlPlugin;
  if (!create || !displayControls) return;
  const ControlPluginMade made = create(number, registryProgId);
  if (!made.plugin) return;
  if (manager.RegisterPlugin(made.plugin, lastCmd)) {
    manager.RecordControl(number, made.library);
  } else if (const auto& end = Plugins().hosts.EndControlPlugin) {
    end(number);  // a control nobody serves would outlive every reset
  }
}

void AddDllPlugins(int16_t& lastCmd) {
  const std::vector<DllPluginFile> files = DllPluginFiles();
  if (files.empty()) return;
  clScriptContext& script = CurrentScript();
  const bool showErrors = script.ShowErrors;
  script.ShowErrors = false;
  for (const DllPluginFile& file : files) {
    try {
      Extensions().PluginAddPBPI(file.folder, file.name, lastCmd);
    } catch (...) {
      // a plug-in that cannot be added is left out
    }
  }
  script.ShowErrors = showErrors;
}

void AppendPluginFiles(const std::string& folder, std::vector<DllPluginFile>& files) {
  std::vector<std::string> names =
      ListFiles(folder + "QzPI*.qzd", fileattr::kHidden | fileattr::kSystem, 0, false, false);
  std::sort(names.begin(), names.end());
  std::unordered_set<std::string> listed;
  for (const DllPluginFile& file : files) listed.insert(file.name);
  for (std::string& name : names) {
    if (name.empty() || name.front() == '.' || listed.contains(name)) continue;
    files.push_back({folder, std::move(name)});
  }
}

}  // namespace

std::string ControlServerFile(int32_t number) {
  const std::string classId = PluginClassesRootValue(PluginControlKey(number) + "\\Clsid");
  if (classId.empty()) return {};
  return PluginClassesRootValue("CLSID\\" + classId + "\\InProcServer32");
}

bool StartFolderPluginsAllowed() {
  const char* fromEnvironment = std::getenv("QUAZOR_START_FOLDER_PLUGINS");
  if (fromEnvironment && *fromEnvironment) return std::string(fromEnvironment) == "1";
  return QuazorConfSetting("start_folder_plugins") == "1";
}

std::vector<DllPluginFile> DllPluginFiles() {
  std::vector<DllPluginFile> names;
  const std::string programFolder = Preparation().gAppPath;
  const std::string startFolder = ToScriptPath(CurrentFolder());
  if (StartFolderPluginsAllowed() && startFolder != programFolder) {
    AppendPluginFiles(startFolder, names);
  }
  if (!programFolder.empty()) AppendPluginFiles(programFolder, names);
  for (const std::string& folder : LocalCodeFolders()) {
    AppendPluginFiles(ToScriptPath(folder), names);
  }
  return names;
}

int16_t clPluginManager::AddPlugins(int16_t lastCmd, DiscoveryScope scope) {
  if (Locked) return lastCmd;
  // Plug-in controls come from the object plug-ins beside the program, whose
  // metadata declares them, and from classes only the display's code knows.
  const PluginCatalog& catalog = ProgramPluginCatalog();
  const bool displayControls = scope.displayControls && DisplayPartsLoaded();
  const bool controlsPossible = catalog.anyControl || displayControls;
  for (int16_t number = kFirstPluginNumber; number <= kLastDiscoveredNumber; ++number) {
    if (number == kReservedNumber) continue;
    try {
      if (number == kAgentNumber) {
        RegisterPlugin(std::make_shared<clCmdAgent>(), lastCmd);
      } else if (controlsPossible) {
        AddControlPlugin(*this, catalog, number, displayControls, lastCmd);
      }
    } catch (...) {
      // a plug-in that cannot be created is left out
    }
  }
  if (scope.dllPlugins) AddDllPlugins(lastCmd);
  return lastCmd;
}

int16_t CreatePluginManager(DiscoveryScope scope) {
  PluginState& state = Plugins();
  state.pending.reset();
  if (state.gPluginManager) state.gPluginManager->Reset();
  auto manager = std::make_shared<clPluginManager>();
  state.gPluginManager = manager;
  const int16_t highest = manager->AddPlugins(static_cast<int16_t>(kLastBuiltinCommand), scope);
  Preparation().gPluginCmdMax = highest;
  return highest;
}

void StartPluginDiscovery() {
  if (DisplayPartsLoaded() || !DllPluginFiles().empty()) {
    CreatePluginManager();
    return;
  }
  PluginState& state = Plugins();
  if (state.gPluginManager) state.gPluginManager->Reset();
  state.gPluginManager.reset();
  state.pending.emplace();
}

void DiscoverPendingPlugins() {
  PluginState& state = Plugins();
  if (!state.pending) return;
  const bool runStarted = state.pending->runStarted;
  // As the start found them: without the display's own controls and without
  // DLL plug-in files, neither of which was there.
  CreatePluginManager({.displayControls = false, .dllPlugins = false});
  if (runStarted && state.gPluginManager) state.gPluginManager->InitAll();
}

void NotePendingPluginRun(bool started) {
  if (std::optional<PluginState::PendingDiscovery>& pending = Plugins().pending) {
    pending->runStarted = started;
  }
}

}  // namespace qz
