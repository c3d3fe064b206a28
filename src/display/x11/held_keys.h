#pragma once
// A key held down on X11: the server repeats it as a release and a press of the
// same time unless the client asks for presses alone, and the toolkit does not
// always tell such a release from the key going up. The scripts' key events
// expect the key to go down at every repeat and up once, when it is let go.

namespace qz {

// Asks the server to repeat held keys as presses alone on Qt's connection;
// false when X11 is not there or the server cannot.
bool RepeatHeldKeysAsPresses();

}  // namespace qz
