#pragma once
// Starts Qt's GUI application in place of the core one the program started on.

namespace qz {

// Chooses Qt's platform (the display, or offscreen when there is none that
// works) and makes the GUI application. Does nothing when one exists.
void StartGuiApplication();

}  // namespace qz
