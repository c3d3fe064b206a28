#pragma once
// The state of the keyboard as the run time asks for it: is a key down right now?
// Keys are named by their classic virtual-key codes (16 Shift, 17 Ctrl, 18 Alt,
// 65-90 the letters, ...). The answer comes from a replaceable provider that the
// X11 layer installs; until one is installed, no key is down. Beside it: was a
// key pressed since the previous time it was asked for, from a provider of its own.
#include <functional>

namespace qz {

namespace vk {
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
}  // namespace vk

using KeyStateProvider = std::function<bool(int virtualKey)>;

// True when the key is held down at this moment.
bool IsKeyDown(int virtualKey);

// Installs the provider (an empty one restores "no key is down") and returns the
// previous one, so that a test can put it back.
KeyStateProvider SetKeyStateProvider(KeyStateProvider provider);

// True when the key went down since the previous call for that key; the call
// forgets the press. False until a provider is installed.
bool WasKeyPressed(int virtualKey);

// Installs the provider of WasKeyPressed (empty: "no key was pressed") and returns
// the previous one.
KeyStateProvider SetKeyPressProvider(KeyStateProvider provider);

}  // namespace qz
