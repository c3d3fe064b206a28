#pragma once
// The plug-ins a stand-alone program ships as resource files named "##PI...".
// DLL plug-ins (".QZD", shared libraries here) are only listed, so that the
// program entry registers them with the plug-in manager; their copies stay in the
// private temp folder until the very end of the program. COM plug-in controls
// cannot be installed here (no COM, no system-wide registration): such a resource
// is skipped and its copy deleted at once.
#include <string>
#include <vector>

namespace qz {

// Goes through the resource names of the current script in order and appends the
// copy of every shipped DLL plug-in (a script path) to shippedDllPlugins.
void InstallEmbeddedPlugins(const std::vector<std::string>& resourceNames,
                            std::vector<std::string>& shippedDllPlugins);

}  // namespace qz
