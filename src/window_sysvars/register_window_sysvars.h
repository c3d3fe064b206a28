#pragma once
// Registers the system variables that need the display, after RegisterSysVars:
// the writer's window routes (settings and elements of the current window), the
// categories FENSTER, DRAGDROP, CLIPBOARD, DRUCKER, BILDSCHIRM and BILD, the
// keywords CLIPBOARD and AKTIVESFENSTER and those that act on the desktop
// (desktop_actions.h), and the SYSTEM keys of the desktop with the width of a
// text in the default font (sysvars/desktop_hooks.h).
namespace qz {

void RegisterWindowSysVars();

}  // namespace qz
