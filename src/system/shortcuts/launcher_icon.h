#pragma once
// The Icon of a launcher. Images the desktop shows as they are (".png", ".svg",
// ".xpm") are named by their path; an icon file (".ico") or a Windows program
// or library gives its index-th icon, read as data and saved as a PNG under
// $XDG_DATA_HOME/icons, where the launcher names it. Decoding the icon takes the
// display layer, which fills the hook below.
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace qz {

struct LauncherIconState {
  // Saves icon number index of an icon file or a Windows program (native path)
  // as a PNG at pngPath; false when it holds no such icon or the PNG could not
  // be written. Until the display layer fills it no icon is saved.
  std::function<bool(const std::string& iconFile, int index, const std::string& pngPath)>
      SaveIconPng = [](const std::string&, int, const std::string&) { return false; };
};

inline LauncherIconState& LauncherIcons() { return CurrentState<LauncherIconState>(); }

// The Icon value for the icon file (native path) and index; "" when the file is
// missing or holds no such icon. launcherPath names the PNG made for it.
std::string LauncherIcon(const std::string& iconFile, int index, const std::string& launcherPath);

// The PNG that LauncherIcon makes for a launcher (whether it exists or not).
std::string LauncherIconPng(const std::string& launcherPath);

}  // namespace qz
