#pragma once
// Finding an element of one kind by its ID, as references and assignments look
// elements up kind by kind in their own orders.
#include <string_view>

#include "windows/forms/controls/control.h"
#include "windows/forms/controls/control_kind.h"
#include "windows/forms/form.h"

namespace qz {

// The ID that stands for the element whose event was handled last
// (F_View::ButtonID).
inline constexpr std::string_view kLastClickedId = "??";

// Whether an element is known by its whole tag or by the ID part of it (text
// fields and picture boxes carry their options behind the ID).
enum class ElementMatch { kWholeTag, kIdPart };

// The first loaded element of the kind's list, by index, whose tag (or ID part)
// equals id without regard to case; nullptr when none does.
forms::Control* FindElementOfKind(const forms::Form& form, forms::ControlKind kind,
                                  std::string_view id, ElementMatch match);

}  // namespace qz
