#pragma once
// The display starts when a script first needs it. Whoever is about to use the
// display (a window, a dialog, the clipboard, a screen) asks NeedDisplay() first;
// the program registers the starter, which runs once. Without a starter (tests
// that make their own application) nothing is started and the answer only says
// whether a GUI application exists.
//
// The display's code itself (windows, pictures, media, dialogs) may be a
// module of the program that is loaded on first need, so that a start that
// shows nothing does not load Qt's GUI libraries either. Whoever needs that
// code without needing the display (a message from another instance for the
// service window's hub, a command of the windows) asks NeedDisplayParts().
#include <functional>

namespace qz {

// The loader of the display's code: it registers that code's commands and
// services and the display starter. Without one (a program of one piece) the
// code is there from the start. The loader answers whether it loaded the code.
void SetDisplayPartsLoader(std::function<bool()> load);
// Loads the display's code once (a failed load is not tried again); true when
// it is there.
bool NeedDisplayParts();
// True once the display's code is there (loaded, or built in).
bool DisplayPartsLoaded();

void SetDisplayStarter(std::function<void()> start);
// True when a GUI application exists, after loading the display's code and
// starting the application if the program can.
bool NeedDisplay();
// True when a GUI application exists; starts nothing.
bool DisplayStarted();
// Runs `step` once the display has started (at once when it has).
void WhenDisplayStarts(std::function<void()> step);

}  // namespace qz
