#pragma once
// The Icon of a launcher. Images the desktop shows as they are (".png", ".svg",
// ".xpm") are named by their path; an icon file (".ico") or a Windows program
// or library gives its index-th icon, read as data and saved as a PNG under
// $XDG_DATA_HOME/icons, where the launcher names it.
#include <string>

namespace qz {

// The Icon value for the icon file (native path) and index; "" when the file is
// missing or holds no such icon. launcherPath names the PNG made for it.
std::string LauncherIcon(const std::string& iconFile, int index, const std::string& launcherPath);

// The PNG that LauncherIcon makes for a launcher (whether it exists or not).
std::string LauncherIconPng(const std::string& launcherPath);

}  // namespace qz
