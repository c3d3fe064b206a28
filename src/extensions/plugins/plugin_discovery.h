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

}  // namespace qz
