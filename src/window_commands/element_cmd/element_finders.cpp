#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/view/f_view.h"
#include "windows/view/split_tag.h"

namespace qz {

F_View* CurrentScriptWindow() { return dynamic_cast<F_View*>(Views().gCurrentView.get()); }

forms::Control* FindElement(const F_View* window, std::string_view id) {
  if (id.empty() || !window) return nullptr;
  for (forms::Control* control : window->Form().Controls()) {
    const std::string_view tag = control->Tag();
    if (tag.empty()) continue;
    // The ID part before the option text, read in place: scripts search often.
    if (EqualsNoCase(tag.substr(0, tag.find(kTagSeparator)), id)) return control;
  }
  return nullptr;
}

forms::Control* FindElementByPath(std::string_view path) {
  const size_t dot = path.find('.');
  if (path.empty() || dot == std::string_view::npos) return nullptr;
  if (dot > 0) SelectView(path.substr(0, dot), false);
  return FindElement(CurrentScriptWindow(), path.substr(dot + 1));
}

int16_t MaxCtlIndex(const forms::Form& form, forms::ControlKind kind) {
  return static_cast<int16_t>(std::min(form.MaxIndex(kind), 32767));
}

}  // namespace qz
