#pragma once
// Installs the plug-in manager into the run time: the plug-in entries of the
// extension service, the window seam and the PLUGIN category reader.
#include <functional>

namespace qz {

// registerShipped registers the DLL plug-ins a stand-alone program shipped; it
// runs again after the script re-initialised the plug-ins.
void RegisterPlugins(std::function<void()> registerShipped);

}  // namespace qz
