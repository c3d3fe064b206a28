#include "extensions/plugins/plugin_discovery.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "core/run/run_preparation.h"
#include "core/support/shared_helpers.h"
#include "extensions/agent/agent_plugin.h"
#include "extensions/plugins/plugin_manager.h"
#include "model/codecs/codec_settings.h"
#include "model/script/command_numbers.h"
#include "model/script/script_state.h"
#include "platform/app/display_gate.h"
#include "platform/files/file_attributes.h"
#include "platform/files/paths.h"
#include "platform/libraries/owner_only.h"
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

// The classes of plug-in controls come only from the object plug-ins in the
// folder "plugins" beside the program, which the display's code loads from
// there when that folder and the library are the owner's alone. Until the
// display's code is loaded, a start without such a library does not load it
// only to learn that no number has a control.
bool ObjectPluginLibrariesPresent() {
  const std::string programFolder = ProgramFolder();
  if (programFolder.empty()) return false;
  const std::string folder = programFolder + "plugins";
  if (!OnlyOwnerMayChange(folder)) return false;
  const QDir dir(QFile::decodeName(QByteArray::fromStdString(folder)));
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
    if (QLibrary::isLibrary(file.fileName()) &&
        OnlyOwnerMayChange(QFile::encodeName(file.absoluteFilePath()).toStdString())) {
      return true;
    }
  }
  return false;
}

// The plug-in control of a number; registered controls keep their library.
void AddControlPlugin(clPluginManager& manager, int16_t number, int16_t& lastCmd) {
  const auto& create = Plugins().hosts.CreateControlPlugin;
  if (!create) return;
  const ControlPluginMade made = create(number, PluginClassesRootValue(PluginControlKey(number)));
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
  return names;
}

int16_t clPluginManager::AddPlugins(int16_t lastCmd) {
  if (Locked) return lastCmd;
  const bool controlsPossible = DisplayPartsLoaded() || ObjectPluginLibrariesPresent();
  for (int16_t number = kFirstPluginNumber; number <= kLastDiscoveredNumber; ++number) {
    if (number == kReservedNumber) continue;
    try {
      if (number == kAgentNumber) {
        RegisterPlugin(std::make_shared<clCmdAgent>(), lastCmd);
      } else if (controlsPossible) {
        AddControlPlugin(*this, number, lastCmd);
      }
    } catch (...) {
      // a plug-in that cannot be created is left out
    }
  }
  AddDllPlugins(lastCmd);
  return lastCmd;
}

int16_t CreatePluginManager() {
  PluginState& state = Plugins();
  if (state.gPluginManager) state.gPluginManager->Reset();
  auto manager = std::make_shared<clPluginManager>();
  state.gPluginManager = manager;
  const int16_t highest = manager->AddPlugins(static_cast<int16_t>(kLastBuiltinCommand));
  Preparation().gPluginCmdMax = highest;
  return highest;
}

}  // namespace qz
