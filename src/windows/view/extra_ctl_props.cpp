#include "windows/view/extra_ctl_props.h"

#include "platform/text/text.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

std::string PropertyKey(std::string_view id, std::string_view property) {
  std::string key(id);
  key.append("_").append(property);
  return key;
}

}  // namespace

void ExtraCtlProps::Set(std::string_view key, std::string_view value) {
  values_.insert_or_assign(UpperAnsi(key), std::string(value));
}

std::string ExtraCtlProps::Get(std::string_view key) const {
  const auto found = values_.find(UpperAnsi(key));
  return found == values_.end() ? std::string() : found->second;
}

void SetExtraCtlProp(F_View* window, std::string_view id, std::string_view property,
                     std::string_view value) {
  if (!window || window->IsClosing) return;
  window->colExtraCtlProps.Set(PropertyKey(id, property), value);
}

std::string GetExtraCtlProp(const F_View* window, std::string_view id, std::string_view property) {
  if (!window) return {};
  return window->colExtraCtlProps.Get(PropertyKey(id, property));
}

}  // namespace qz
