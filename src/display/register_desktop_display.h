#pragma once
// Connects the layers below the display to the desktop: the X11 windows, keys
// and input, the screens and the desktop palette's colours.
namespace qz {

// What serves every runtime of the process alike, installed once at start: the
// desktop palette's system colours and the desktop keywords' queries.
void InstallDesktopProviders();

// Per runtime: the providers above, the send-keys command and the X11 key state
// (borrowed keycodes given back at program end), the window search with the
// foreground window, and the input recording of the keyboard and mouse hooks.
void RegisterDesktopDisplay();

}  // namespace qz
