#pragma once
// Where the plug-ins come from: the built-in agent, the plug-in controls that the
// registry names under "QzPI<n>.QzPICtrl", and the DLL plug-in files "QzPI*.qzd".
//
// DLL plug-in files load from the program folder. The folder the program was
// started in is searched first only when the setting start_folder_plugins is "1"
// (environment QUAZOR_START_FOLDER_PLUGINS, else its line in quazor.conf): a
// library in a folder a user merely opens must not run unasked.
#include <cstdint>
#include <string>
#include <vector>

namespace qz {

// The server file the registry names for the plug-in control of a number; ""
// when it names none.
std::string ControlServerFile(int32_t number);

// True when the start folder may hold DLL plug-ins.
bool StartFolderPluginsAllowed();

// A DLL plug-in file: the folder it lies in (a script path with a trailing
// separator) and its name.
struct DllPluginFile {
  std::string folder;
  std::string name;
  bool operator==(const DllPluginFile&) const = default;
};

// The DLL plug-in files, each folder's in name order: those of the start folder
// (when allowed and it is not the program folder), then those of the program
// folder. A name found in both is listed once, where it was found first.
std::vector<DllPluginFile> DllPluginFiles();

// The discovery at start and at a re-initialisation. Reading the object
// plug-ins' metadata and the registry costs a start that uses no plug-in
// dearly, and finding those plug-ins runs none of their code: that part is
// left until the plug-ins are first reached (PluginManager). Loading a DLL
// plug-in runs its code and the display makes its controls at once, so with
// either of them the discovery is done now, as always.
void StartPluginDiscovery();
// Finds the plug-ins when their discovery was left for now: as the start would
// have, initialised when a run has started since.
void DiscoverPendingPlugins();
// A run's start (true) or end (false) while the discovery waits.
void NotePendingPluginRun(bool started);

}  // namespace qz
