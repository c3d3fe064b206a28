#pragma once
// Window messages that scripts send to any window by number. A window of this
// program receives every number in its message sink (its labels see it), and
// the numbers below then also act on it; a window of another program only
// understands those few, through the window manager:
//
//   16                  close
//   274 with wParam     SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE (the low
//                       four bits of wParam are ignored, as the system does)
//
// Messages whose lParam is the address of a text (set or get a text, add or
// read a list entry, replace a selection) are never sent: a script's number is
// no address.
#include <cstdint>

namespace qz {

void SendWindowMessage(int64_t window, int64_t number, int64_t wParam, int64_t lParam);

}  // namespace qz
