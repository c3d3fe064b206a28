#pragma once
// Wires the DLL plug-ins into the plug-in manager: AddPBPI makes an adapter for a
// file, initialises it (the handshake) and registers it under its number.
#include <cstdint>
#include <string>

namespace qz {

class clPluginManager;

// Registers the DLL plug-in file folder + fileName (folder empty: fileName is the
// whole path). False, with "Ungültiges DLL-PlugIn: <file>" on stderr, when the file
// is no valid plug-in; false without a word when its number is 0 or taken. The
// recorded file of the number is the path where the file lies.
bool AddPBPI(clPluginManager& manager, const std::string& folder, const std::string& fileName,
             int16_t& lastCmd);

void RegisterDllPlugins();

}  // namespace qz
