#pragma once
// The finishing steps of a window command that does not close its window:
// frame, icon, place and size, window state, property list, showing (with its
// owner the first time), the background effect, and at last the visibility,
// the focus or the modal show.
#include "window_commands/window_cmd/window_request.h"
#include "windows/view/f_view.h"

namespace qz {

void FinishWindow(F_View& view, WindowRequest& request);

}  // namespace qz
