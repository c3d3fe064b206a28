#pragma once
// The windows' side of the DLL plug-ins (extensions/dll_plugins/
// plugin_desktop_hooks.h): the X11 window a plug-in is told for a script window,
// the pictures the callback loads by name and holds, and the repaint of the
// current window.
namespace qz {

// Fills the DLL plug-ins' desktop hooks.
void RegisterDllPluginDesktop();

}  // namespace qz
