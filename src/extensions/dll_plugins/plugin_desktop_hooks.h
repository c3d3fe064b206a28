#pragma once
// What the DLL plug-ins ask of the windows: the X11 window of a script window
// (QzD_SetWindow), pictures loaded by name (the callback's GETPICTURE and
// GETPICTUREHDC) and an immediate repaint of the current window (REFRESH). They
// need the display, so the windows' part of the plug-ins fills these hooks at
// start-up (window_extensions/dll_plugins/plugin_desktop.h); until it does, a
// plug-in sees no window, no picture loads and a repaint does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace qz {

class ScriptView;

struct DllPluginDesktop {
  // The X11 window of a script window; 0 without X11 or before it has one.
  std::function<int32_t(ScriptView& view)> windowId = [](ScriptView&) { return 0; };
  // Loads the picture a name names; with handOut it is kept until the next one
  // and the answer is its ID (1 to 32767, then 1 again). 0 when nothing loads or
  // without handOut.
  std::function<int32_t(const std::string& name, bool handOut)> loadPicture =
      [](const std::string&, bool) { return 0; };
  // Paints the current script window at once.
  std::function<void()> repaintCurrentWindow = [] {};
};

inline DllPluginDesktop& DllPluginDesktopHooks() { return CurrentState<DllPluginDesktop>(); }

}  // namespace qz
