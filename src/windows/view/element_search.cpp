#include "windows/view/element_search.h"

#include <span>

#include "platform/text/text.h"
#include "windows/view/split_tag.h"

namespace qz {

forms::Control* FindElementOfKind(const forms::Form& form, forms::ControlKind kind,
                                  std::string_view id, ElementMatch match) {
  const std::span<forms::Control* const> members = form.Members(kind);
  for (size_t index = 1; index < members.size(); ++index) {
    forms::Control* control = members[index];
    if (!control) continue;
    std::string_view tag = control->Tag();
    // The ID part is a prefix of the tag: a shorter tag cannot hold the ID.
    if (tag.size() < id.size()) continue;
    if (match == ElementMatch::kIdPart) tag = TagId(tag);
    if (tag.size() == id.size() && EqualsNoCase(tag, id)) return control;
  }
  return nullptr;
}

}  // namespace qz
