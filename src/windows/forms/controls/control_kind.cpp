#include "windows/forms/controls/control_kind.h"

namespace qz::forms {

std::string_view ControlKindName(ControlKind kind) {
  static constexpr std::array<std::string_view, kControlKindCount> kNames = {
      "B_Button", "Text1", "Label", "Image1", "Option1",     "VScroll1", "HScroll1", "Picture1",
      "Liste",    "Combo", "Dir1",  "Drive1", "imgDesigner", "Pic1",     "MT_Menu",  "M_Item",
  };
  return kNames[static_cast<size_t>(kind)];
}

bool IsElementList(ControlKind kind) {
  return kind != ControlKind::kPicHolder && kind != ControlKind::kTopMenu;
}

}  // namespace qz::forms
