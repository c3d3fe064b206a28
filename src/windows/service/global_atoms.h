#pragma once
// The process's table of text atoms, which name the hotkeys ("QzHK" + ID for the
// script's hotkeys, "HotKey" + tag for a window's): a name gets a number from
// 0xC000 up, the same for the same name in any case while it is held; each add
// holds it once more and each delete gives one hold back. The numbers come back
// sign-extended from their 16 bits, so they are negative.
#include <cstdint>
#include <string_view>

namespace qz {

// The atom of the name, 0 when the name is empty or the table is full.
int32_t AddGlobalAtom(std::string_view name);
// Gives one hold of the atom back; the last frees its number. 0 or an unknown
// atom does nothing.
void DeleteGlobalAtom(int32_t atom);
// The number of names held.
size_t GlobalAtomCount();

}  // namespace qz
