#pragma once
// Other programs find fonts through fontconfig's caches: a font copied into the
// user's font folder is listed by them once that folder has been scanned again.
#include <string>

namespace qz {

// Scans `folder` again and writes its fontconfig cache, with the configuration
// and cache folder the environment gives now. False when fontconfig could not
// scan it.
bool RescanFontFolder(const std::string& folder);

}  // namespace qz
