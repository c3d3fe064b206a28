#pragma once
// The state of one menu entry in the words scripts know: a type word (separator,
// radio mark, new column, right-aligned) and a state word (greyed, checked,
// highlighted, default), with the classic bit values. Qt holds what it can show
// (separator, enabled, checked, bold default, a radio-style mark); the other
// bits are kept on the entry so that they read back as they were written.
#include <QAction>
#include <cstdint>
#include <string>

namespace qz {

namespace menuflag {
// Type word.
inline constexpr uint32_t kBarBreak = 0x20;
inline constexpr uint32_t kRadio = 0x200;
inline constexpr uint32_t kSeparator = 0x800;
inline constexpr uint32_t kRightJustify = 0x4000;
// State word.
inline constexpr uint32_t kGrayed = 0x1;
inline constexpr uint32_t kDisabled = 0x2;
inline constexpr uint32_t kChecked = 0x8;
inline constexpr uint32_t kHilite = 0x80;
inline constexpr uint32_t kDefault = 0x1000;
}  // namespace menuflag

struct MenuEntryState {
  uint32_t type = 0;
  uint32_t state = 0;
  std::string caption;  // Windows-1252, with its "&" mnemonic marks
};

MenuEntryState ReadMenuEntry(const QAction& entry);
void WriteMenuEntry(QAction& entry, const MenuEntryState& wanted);
// A chosen entry keeps the check mark the script gave it (Qt would toggle it).
void KeepCheckMark(QAction& entry);

}  // namespace qz
