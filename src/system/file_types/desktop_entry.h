#pragma once
// The two keys of a freedesktop desktop entry (a ".desktop" file) that the run
// time reads: the program of its Exec line and its Icon. Only the group
// "[Desktop Entry]" counts; the file is read up to 64 KiB.
#include <optional>
#include <string>

namespace qz {

struct DesktopEntry {
  std::string program;  // the first word of Exec, quotes and escapes resolved (UTF-8)
  std::string icon;     // the Icon value (UTF-8)
};

// The entry in a native file; nothing when it cannot be read or holds no group
// "[Desktop Entry]".
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& nativePath);

// The native path of an installed desktop entry named by its id
// ("org.example.Editor.desktop"), searched in the applications folders of
// $XDG_DATA_HOME and $XDG_DATA_DIRS; "" when none is found.
std::string FindDesktopEntry(const std::string& desktopId);

}  // namespace qz
