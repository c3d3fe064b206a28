#pragma once
// The session bus where the user's session has none. libdbus would start a bus
// of its own for the display (dbus-launch --autolaunch) the first time anything
// asks for the session bus, which Qt does as soon as a window shows (it looks for
// the accessibility bus), and that daemon stays behind after the program ends. A
// bus started that way serves nobody (no tray host, no notification service), so
// the program takes the session as having no bus instead.
namespace qz {

// Call once, after the application object exists and before any window shows:
// on an X display with no bus address and no bus socket in the runtime folder
// (where libdbus would start a bus for the display), Qt's session bus
// is settled as not connected, without starting anything; the environment the
// script and its programs see stays as it was. With a bus nothing changes.
void SettleMissingSessionBus();

}  // namespace qz
