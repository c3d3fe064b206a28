#pragma once
// The window or picture box that a target option names ("<window>",
// "<window>.<element>", ".<element>" or nothing for the current window), for
// the commands that draw and write on surfaces.
#include <functional>
#include <string>

#include "pictures/drawing/draw_surface.h"

namespace qz {

enum class TargetResult { kFound, kEnd };

// The window a non-empty target names becomes current; when there is none the
// error "Zielfenster '<target>' nicht gefunden!" is reported under the title and
// the result is kEnd, as it is for an element the window lacks. An element that
// is no picture box, or no current window, leaves surface empty. The surface is
// found again on each call: a label run by an error report may have closed it.
TargetResult FindSurfaceTarget(const std::string& target, const char* title,
                               std::function<DrawSurface*()>& surface);

}  // namespace qz
