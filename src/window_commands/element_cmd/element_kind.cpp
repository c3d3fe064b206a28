#include "window_commands/element_cmd/element_kind.h"

#include <array>
#include <utility>

#include "window_commands/element_cmd/element_request.h"

namespace qz {

ElementKind ChooseElementKind(uint32_t kindBits) {
  static constexpr std::array<std::pair<uint32_t, ElementKind>, 7> kPriority = {{
      {kindbit::kLabel, ElementKind::kLabel},
      {kindbit::kText, ElementKind::kText},
      {kindbit::kImage, ElementKind::kImage},
      {kindbit::kOption, ElementKind::kOption},
      {kindbit::kVScroll, ElementKind::kVScroll},
      {kindbit::kHScroll, ElementKind::kHScroll},
      {kindbit::kPicture, ElementKind::kPicture},
  }};
  for (const auto& [bit, kind] : kPriority) {
    if (kindBits & bit) return kind;
  }
  return kindBits & kindbit::kCheckBox ? ElementKind::kCheckBox : ElementKind::kPushButton;
}

forms::ControlKind ListOf(ElementKind kind) {
  switch (kind) {
    case ElementKind::kPushButton:
    case ElementKind::kCheckBox:
      return forms::ControlKind::kButton;
    case ElementKind::kOption:
      return forms::ControlKind::kOption;
    case ElementKind::kText:
      return forms::ControlKind::kText;
    case ElementKind::kLabel:
      return forms::ControlKind::kLabel;
    case ElementKind::kImage:
      return forms::ControlKind::kImage;
    case ElementKind::kVScroll:
      return forms::ControlKind::kVScroll;
    case ElementKind::kHScroll:
      return forms::ControlKind::kHScroll;
    case ElementKind::kPicture:
      return forms::ControlKind::kPicture;
  }
  return forms::ControlKind::kButton;
}

}  // namespace qz
