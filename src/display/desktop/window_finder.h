#pragma once
// The search for windows of other programs (and of this one) that commands,
// loops, waits, pictures and the window category share. A search text is a
// title pattern (wildcards of the Like operator, any case; "" means "*"), or
// "#NUMMER=<handle>", "#KLASSE=<class>" or "#POSITION=<x>;<y>" (script units,
// the deepest window at that screen point). The result is the title of the
// window found ("" when none); the window is left in gTargetWnd and, for title
// searches, its depth in gTargetDepth.
#include <string>

#include "display/x11/desktop.h"

namespace qz {

// next: continue after gTargetWnd in the order of the search (the desktop
// walked depth first, topmost first). The title search clears it once it has
// passed gTargetWnd.
std::string FindTargetWindow(const std::string& search, bool& next);

// The title search below one window; pattern upper-cased.
std::string FindChildWindowByTitle(WindowId parent, std::string& pattern, bool& next);

// A window's title (at most 299 characters); "" for a handle that names none.
std::string GetWindowTitle(int64_t window);

// Serves the window search, the foreground window and its title to the
// subsystems that reach them through the services.
void RegisterWindowFinder();

}  // namespace qz
