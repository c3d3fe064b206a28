#pragma once
// The display starts when a script first needs it. Whoever is about to use the
// display (a window, a dialog, the clipboard, a screen) asks NeedDisplay() first;
// the program registers the starter, which runs once. Without a starter (tests
// that make their own application) nothing is started and the answer only says
// whether a GUI application exists.
#include <functional>

namespace qz {

void SetDisplayStarter(std::function<void()> start);
// True when a GUI application exists, after starting it if the program can.
bool NeedDisplay();
// True when a GUI application exists; starts nothing.
bool DisplayStarted();
// Runs `step` once the display has started (at once when it has).
void WhenDisplayStarts(std::function<void()> step);

}  // namespace qz
