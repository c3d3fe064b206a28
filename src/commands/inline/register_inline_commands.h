#pragma once
// Registers the commands the run loop performs itself (3, 8, 10, 11, 31, 32, 35,
// 43, 47), the dialog-service input box, the folder services, the answer of the
// message box at run preparation (Yes), the pending timed waits as something that
// can still resume the script, and their end. Sending keys (20) and the X11 key
// state come with the display (display/register_x11_display.h).
namespace qz {

struct Services;

void RegisterInlineCommands();

}  // namespace qz
