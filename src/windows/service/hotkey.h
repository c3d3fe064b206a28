#pragma once
// clHotkey: one system-wide hotkey of the script, kept in the service window's
// collection iAtoms under "H" followed by its atom in decimal; the hotkey writer
// of the system variables adds and removes the entries. An object owns its
// registration: destroying it releases the grab and the atom, so taking it out
// of the collection unregisters it.
#include <cstdint>
#include <string>

namespace qz {

class clHotkey {
 public:
  std::string ID;  // the script's name of the hotkey
  int16_t Key = 0;
  int16_t Modifier = 0;  // the script's convention: Shift 1, Ctrl 2, Alt 4

  clHotkey() = default;
  ~clHotkey();
  clHotkey(clHotkey&& other) noexcept;
  clHotkey& operator=(clHotkey&& other) noexcept;
  clHotkey(const clHotkey&) = delete;
  clHotkey& operator=(const clHotkey&) = delete;

  // Registers the hotkey under the atom of "QzHK" + ID; the atom, 0 when the
  // combination cannot be had (no atom is kept then).
  int32_t SetHK();
  int32_t Atom() const { return atom_; }

 private:
  void Release();

  int32_t atom_ = 0;
};

// The script's modifier bits in the system's convention: bits 1 (Shift) and 4
// (Alt) swap places, every other bit stays.
int ScriptToSystemModifiers(int scriptModifiers);

// The key of a hotkey's entry in iAtoms.
inline std::string HotkeyKey(int64_t atom) { return "H" + std::to_string(atom); }

}  // namespace qz
