#pragma once
// The element kinds of the element command and the lists that hold them. When a
// line gives several kind letters, the first of "L", "T", "B", "P", "1", "2", "9"
// decides; otherwise it is a push button, or with "K" a check box, both members
// of the button list.
#include <cstdint>

#include "windows/forms/controls/control_kind.h"

namespace qz {

enum class ElementKind {
  kPushButton,
  kCheckBox,
  kOption,
  kText,
  kLabel,
  kImage,
  kVScroll,
  kHScroll,
  kPicture,
};

ElementKind ChooseElementKind(uint32_t kindBits);
forms::ControlKind ListOf(ElementKind kind);

}  // namespace qz
