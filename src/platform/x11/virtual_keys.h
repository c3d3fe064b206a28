#pragma once
// The classic virtual-key codes (8 Backspace, 13 Enter, 16 Shift, 65-90 the
// letters, 112-135 F1-F24, ...) and the X keysyms of the keys they name. Keys
// whose meaning depends on the layout (the punctuation keys 186-192, 219-223,
// 226) are taken with their US meaning.
#include <cstdint>
#include <vector>

namespace qz {

// The keysyms of the keys a virtual-key code names (Shift names both Shift
// keys); empty for a code that names no key.
std::vector<uint32_t> KeysymsForVirtualKey(int virtualKey);

// The virtual-key code of a keysym as a key press reports it: a letter in either
// case its capital, the sides of Shift, Ctrl and Alt their own codes (160-165);
// 0 for a keysym no code names.
int VirtualKeyForKeysym(uint32_t keysym);

}  // namespace qz
