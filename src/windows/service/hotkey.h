#pragma once
// clHotkey: one system-wide hotkey of the script, kept in the service window's
// collection iAtoms under "H" followed by its atom in decimal; the hotkey writer
// of the system variables adds and removes the entries.
#include <cstdint>
#include <string>

namespace qz {

struct clHotkey {
  std::string ID;  // the script's name of the hotkey
  int16_t Key = 0;
  int16_t Modifier = 0;
  int32_t Atom = 0;
};

// The key of a hotkey's entry in iAtoms.
inline std::string HotkeyKey(int64_t atom) { return "H" + std::to_string(atom); }

}  // namespace qz
