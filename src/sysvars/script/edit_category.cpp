#include "sysvars/script/edit_category.h"

#include "core/state/sys_state.h"

namespace qz {

std::string SubstEditProps(CategoryQuery& query) {
  if (query.property == "OFFSET") return std::to_string(SysState().gEditOffset);
  if (query.property == "L\xC4NGE") return std::to_string(SysState().gEditLength);
  return {};
}

}  // namespace qz
