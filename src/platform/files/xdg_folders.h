#pragma once
// The user's home and the XDG base folders below it.
#include <string>

namespace qz {

// $HOME when it is absolute, else the user database's home; "" when neither.
std::string UserHomeFolder();

// An XDG base folder: the setting when it is absolute (the XDG rule for
// relative ones is to ignore them), else the default below home ("" when the
// home is unknown). XdgBaseFolder("XDG_DATA_HOME", ".local/share").
std::string XdgBaseFolder(const char* setting, const char* belowHome);

}  // namespace qz
