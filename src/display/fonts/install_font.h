#pragma once
// Fonts of a script: installed into the user's font folder
// ($XDG_DATA_HOME/fonts) and registered with this program, registered in place,
// or removed from this program again.
#include <cstdint>
#include <string>

namespace qz {

// mode 1 copy into the font folder and register (and have fontconfig scan the
// folder again, so other programs find the font), 2 register in place, 0 remove
// from this program (the file stays). A file that is no font is neither copied
// nor registered.
void InstallFont(const std::string& file, int16_t mode);

// The user's font folder with a trailing "/".
std::string UserFontFolder();

void RegisterFontService();

}  // namespace qz
