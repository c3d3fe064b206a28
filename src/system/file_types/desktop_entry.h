#pragma once
// The keys of a freedesktop desktop entry (a ".desktop" file) that the run time
// reads: the program of its Exec line with its arguments, its Icon, Comment and
// Path. Only the group "[Desktop Entry]" counts; the file is read up to 64 KiB.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct DesktopEntry {
  std::string program;  // the first word of Exec, quotes and escapes resolved (UTF-8)
  std::string icon;     // the Icon value (UTF-8)
  std::vector<std::string> arguments;  // the further words of Exec, field codes dropped
  std::string comment;                 // the Comment value (UTF-8)
  std::string workingFolder;           // the Path value (UTF-8)
};

// The words of an Exec value whose string escapes are already resolved: blanks
// and tabs separate, a double-quoted word takes a backslash as escaping the next
// character, "%%" stands for "%" and the other field codes ("%f", "%U", ...) are
// dropped, a word that was only a field code with them.
std::vector<std::string> SplitExecWords(std::string_view exec);

// The entry in a native file; nothing when it cannot be read or holds no group
// "[Desktop Entry]".
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& nativePath);

// The native path of an installed desktop entry named by its id
// ("org.example.Editor.desktop"), searched in the applications folders of
// $XDG_DATA_HOME and $XDG_DATA_DIRS; "" when none is found.
std::string FindDesktopEntry(const std::string& desktopId);

}  // namespace qz
