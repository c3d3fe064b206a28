#pragma once
// The kinds of controls a form holds. Each element kind has its own list whose
// member 0 is an invisible template; the picture holder Pic1 and the hidden top
// menu are single controls. kTemplateOrder is the classic order of a fresh form's
// control collection (16 controls): element auto-IDs and the re-layout records
// count on it, and loading moves the first ten of them out of sight.
#include <array>
#include <string_view>

namespace qz::forms {

enum class ControlKind {
  kButton,     // B_Button
  kText,       // Text1
  kLabel,      // Label
  kImage,      // Image1
  kOption,     // Option1
  kVScroll,    // VScroll1
  kHScroll,    // HScroll1
  kPicture,    // Picture1
  kList,       // Liste
  kCombo,      // Combo
  kDirList,    // Dir1
  kDriveList,  // Drive1
  kShape,      // imgDesigner
  kPicHolder,  // Pic1
  kTopMenu,    // MT_Menu
  kMenuItem,   // M_Item
};

inline constexpr int kControlKindCount = 16;

inline constexpr std::array<ControlKind, kControlKindCount> kTemplateOrder = {
    ControlKind::kButton, ControlKind::kText,      ControlKind::kLabel,   ControlKind::kImage,
    ControlKind::kOption, ControlKind::kVScroll,   ControlKind::kHScroll, ControlKind::kPicture,
    ControlKind::kList,   ControlKind::kCombo,     ControlKind::kDirList, ControlKind::kDriveList,
    ControlKind::kShape,  ControlKind::kPicHolder, ControlKind::kTopMenu, ControlKind::kMenuItem,
};

// How many of the fresh collection's first controls loading moves out of sight.
inline constexpr int kTemplatesMovedAtLoad = 10;

// The list name of a kind ("B_Button", "Text1", ...).
std::string_view ControlKindName(ControlKind kind);
// True for the kinds that are lists of elements (every kind but Pic1 and MT_Menu).
bool IsElementList(ControlKind kind);

}  // namespace qz::forms
