#pragma once
// Reading a window property of 32-bit items through any X11 connection. Xlib's
// own header stays out of here: its macros (None, Bool, Status) break Qt's.
#include <vector>

struct _XDisplay;

namespace qz {

// The items of the window's property of that type (atoms, cardinals, windows),
// as Xlib hands them out; empty when the property is absent or of another type
// or format.
std::vector<unsigned long> ReadProperty32(_XDisplay* display, unsigned long window,
                                          unsigned long property, unsigned long type);

}  // namespace qz
