#pragma once
// The window command's background: the picture that "P" loads by name, the
// shape that "0S" cuts from it, and the effects the finishing steps draw (a
// gradient either way, the picture tiled or stretched).
#include <cstdint>
#include <string>

#include "window_commands/window_cmd/window_request.h"
#include "windows/view/f_view.h"

namespace qz {

// The window's colour numbers (red + 256 * green + 65536 * blue).
int32_t BackColorOf(const forms::Form& form);

// "P": gives the window the held size, loads the named picture on the window's
// back colour into the scratch box sized to the window, and makes it the
// window's background picture (a load that fails leaves none).
void LoadBackgroundPicture(F_View& view, const HeldRect& held, const std::string& name);

// "0S": 2 gives the window its whole area back, 3 makes the back colour see-
// through; any other number, on a window with a background picture, trades the
// picture for the shape of the scratch box's picture.
void ShapeWindow(F_View& view, int32_t number, int32_t& shapeColor);

// Draws the background effect the options asked for.
void DrawBackground(F_View& view, BackgroundMode mode);

}  // namespace qz
