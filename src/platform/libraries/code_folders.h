#pragma once
// The folders the program takes DLL plug-ins, extension scripts and (in their
// "plugins" folder) object plug-ins from, in this order; a file name found in
// more than one is taken from the first:
//   1. beside the program's own file (lib/quazor/ of an installed program),
//   2. /usr/local/lib/quazor/, the local additions of the machine,
//   3. $XDG_DATA_HOME/quazor/ (~/.local/share/quazor/), the user's own.
// The packaged folder belongs to the package manager; the other two are where
// a Linux user or administrator puts additions. A local folder that does not
// exist is passed over silently; one that belongs to another user or that
// others may change is passed over with one line on stderr, since whoever
// may change it could run code inside the program. Every file in a folder
// taken still follows the rule of owner_only.h.
#include <string>
#include <vector>

namespace qz {

// The local folders (2 and 3) that are taken, in order, native, each with a
// trailing "/"; read once.
std::vector<std::string> LocalCodeFolders();

// The local folders as the rule above takes them: candidates in order, each
// with a trailing "/"; a folder that is the program's own or named before is
// left out. Refusals are reported through report (folder, reason).
std::vector<std::string> UsableLocalFolders(const std::string& programFolder,
                                            const std::vector<std::string>& candidates,
                                            void (*report)(const std::string& folder,
                                                           const std::string& reason));

}  // namespace qz
