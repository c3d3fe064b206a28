#pragma once
// The shortcut command's work: a shortcut becomes a freedesktop launcher
// "<stem>.desktop" (the menu shows those of the program list,
// $XDG_DATA_HOME/applications); a folder outside the program list gets a
// symbolic link "<stem>" instead, as file-manager users expect. Mode 1 deletes
// what a shortcut of that name left (our launcher, a Windows ".lnk" file, our
// link; never a target), mode 2 the shortcut folder when it is empty. Nothing
// is reported: a failure leaves things as they were.
#include <cstdint>
#include <string>

namespace qz {

inline constexpr int16_t kCreateShortcut = 0;
inline constexpr int16_t kDeleteShortcut = 1;
inline constexpr int16_t kDeleteShortcutFolder = 2;

void CreateShortcut(const std::string& target, const std::string& linkName,
                    const std::string& folder, const std::string& icon,
                    const std::string& description, const std::string& arguments, int16_t mode,
                    const std::string& workingFolder);

// Registers CreateShortcut as the system service of that name.
void RegisterShortcutService();

}  // namespace qz
