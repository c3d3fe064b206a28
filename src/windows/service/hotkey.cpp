#include "windows/service/hotkey.h"

#include <utility>

#include "display/x11/global_hotkeys.h"
#include "windows/service/global_atoms.h"

namespace qz {

int ScriptToSystemModifiers(int scriptModifiers) {
  constexpr int kShiftOrAlt = 1 | 4;
  const int swapped = ((scriptModifiers & 1) << 2) | ((scriptModifiers & 4) >> 2);
  return (scriptModifiers & ~kShiftOrAlt) | swapped;
}

clHotkey::~clHotkey() { Release(); }

clHotkey::clHotkey(clHotkey&& other) noexcept
    : ID(std::move(other.ID)),
      Key(other.Key),
      Modifier(other.Modifier),
      atom_(std::exchange(other.atom_, 0)) {}

clHotkey& clHotkey::operator=(clHotkey&& other) noexcept {
  if (this == &other) return *this;
  Release();
  ID = std::move(other.ID);
  Key = other.Key;
  Modifier = other.Modifier;
  atom_ = std::exchange(other.atom_, 0);
  return *this;
}

int32_t clHotkey::SetHK() {
  Release();
  atom_ = AddGlobalAtom("QzHK" + ID);
  if (atom_ == 0) return 0;
  if (!GrabGlobalHotkey(atom_, Key, ScriptToSystemModifiers(Modifier))) {
    DeleteGlobalAtom(atom_);
    atom_ = 0;
  }
  return atom_;
}

void clHotkey::Release() {
  if (atom_ == 0) return;
  UngrabGlobalHotkey(atom_);
  DeleteGlobalAtom(atom_);
  atom_ = 0;
}

}  // namespace qz
