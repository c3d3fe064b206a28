#include "windows/view/element_search.h"

#include "platform/text.h"
#include "windows/view/split_tag.h"

namespace qz {

forms::Control* FindElementOfKind(const forms::Form& form, forms::ControlKind kind,
                                  std::string_view id, ElementMatch match) {
  const int last = form.MaxIndex(kind);
  for (int index = 1; index <= last; ++index) {
    forms::Control* control = form.Find(kind, index);
    if (!control) continue;
    const std::string_view tag =
        match == ElementMatch::kWholeTag ? std::string_view(control->Tag()) : TagId(control->Tag());
    if (EqualsNoCase(tag, id)) return control;
  }
  return nullptr;
}

}  // namespace qz
