#pragma once
// The classic virtual-key codes that scripts know ("Taste_Unten_112" is F1),
// made from Qt's keys, and the shift state of the key and mouse events (1 Shift,
// 2 Ctrl, 4 Alt). Letters and digits keep their ASCII codes; the keys of the
// German layout that have no code of their own (ä, ö, ü, ß, the signs) get the
// codes a German Windows keyboard gives them.
#include <QString>
#include <Qt>

#include "platform/keyboard.h"

namespace qz {

namespace vk {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kMenu = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;
}  // namespace vk

// The virtual-key code of a key; keypad set when the key is on the number pad.
// 0 for keys without one.
int VirtualKeyCode(int qtKey, bool keypad = false);

// 1 Shift + 2 Ctrl + 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace qz
