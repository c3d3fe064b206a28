#include "window_commands/lists/list_elements.h"

#include <array>

#include "platform/text/text.h"
#include "windows/forms/controls/list_items.h"
#include "windows/view/element_search.h"
#include "windows/view/split_tag.h"

namespace qz {

forms::Control* FindListElement(const forms::Form& form, std::string_view id) {
  if (id.empty()) return nullptr;
  static constexpr std::array<forms::ControlKind, 4> kSearchOrder = {
      forms::ControlKind::kCombo, forms::ControlKind::kList, forms::ControlKind::kDirList,
      forms::ControlKind::kDriveList};
  for (forms::ControlKind kind : kSearchOrder) {
    if (forms::Control* found = FindElementOfKind(form, kind, id, ElementMatch::kIdPart)) {
      return found;
    }
  }
  return nullptr;
}

std::string_view TextAfter(std::string_view text, std::string_view separator) {
  if (separator.empty()) return text;
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return text;
  return text.substr(at + 1);
}

bool SelectListItem(forms::Control& list, std::string_view text) {
  const int count = forms::ItemCount(list);
  for (int index = 0; index < count; ++index) {
    const std::string entry = forms::ItemText(list, index).value_or(std::string());
    if (entry.size() < text.size() ||
        !EqualsNoCase(std::string_view(entry).substr(0, text.size()), text)) {
      continue;
    }
    if (!forms::SetCurrentIndex(list, index)) return false;
    if (list.Kind() == forms::ControlKind::kList) {
      // A list without the mark M keeps one selected entry.
      if (!TagHasOption(list.Tag(), 'M')) {
        for (int other = 0; other < count; ++other) forms::SetItemSelected(list, other, false);
      }
      forms::SetItemSelected(list, index, true);
    }
    return true;
  }
  return false;
}

}  // namespace qz
