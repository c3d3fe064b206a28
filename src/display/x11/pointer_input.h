#pragma once
// The mouse through X11: which buttons are down now (from the server, so presses
// outside our windows count) and synthetic clicks through XTest at the pointer's
// position. Without X11 no button is down and nothing is sent.
#include <cstdint>

namespace qz {

// 1 left, 2 right, 4 middle, added.
int32_t X11PointerButtons();

// button: 1 left, 2 right, 3 middle; count presses (a double click is 2); press
// and release say which halves are sent. False when X11 is not there.
bool X11ClickPointer(int button, int count, bool press, bool release);

}  // namespace qz
