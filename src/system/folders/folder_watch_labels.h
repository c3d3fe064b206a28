#pragma once
// The labels of the folder watches that cover a path: a watch covers its folder
// and everything below it; its folder is read as a wildcard pattern ("*", "?",
// "#", "[list]"), without regard to case, so a watch on "*" covers every path
// that holds a separator. A watch written with a drive letter ("C:\Daten") also
// covers the native paths below the folder it maps to, the form in which the
// changes arrive. Disabled watches (label beginning with "#") are left
// out. The labels in the order the watches were added, one per line; "" when
// none covers the path.
#include <string>
#include <string_view>

namespace qz {

std::string GetDirWatchLabels(std::string_view path);

}  // namespace qz
