#include "sysvars/writer/context_writers.h"

#include "commands/keywords/keywords.h"
#include "core/views/view_selection.h"
#include "model/script/script_state.h"
#include "sysvars/writer/nested_assignment.h"

namespace qz {
namespace {

constexpr int32_t kTopContext = -1;

void AssignUp(int32_t levels, const std::string& name, const std::string& value) {
  CurrentScriptSwitch use(SharedScriptContextUp(levels));
  AssignNested(name, value);
}

}  // namespace

void WriteParentVariable(const SysVarName& name, std::string& value, std::string&) {
  const int16_t levels = ExprInt16(name.index);
  AssignUp(levels == 0 ? 1 : levels, name.property, value);
}

void WriteMainVariable(const SysVarName& name, std::string& value, std::string&) {
  AssignUp(kTopContext, name.property, value);
}

}  // namespace qz
