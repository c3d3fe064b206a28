#pragma once
// The program's widget style: the platform's own, except that a menu longer than
// the screen scrolls, as the classic menus do, instead of breaking into columns
// that run off the screen.

namespace qz {

// Wraps the application's style; call once the GUI application exists.
void UseScrollingMenus();

}  // namespace qz
