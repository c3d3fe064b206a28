#include "sysvars/writer/copy_writer.h"

#include "model/script/script_state.h"
#include "model/variables/var_context.h"

namespace qz {

void WriteCopyRequest(const SysVarName& name, std::string& value, std::string&) {
  const auto& variables = CurrentScript().Variables;
  if (!variables) return;
  if (name.property == "ABLEHNEN") variables->RuntimeVar(copyslot::kReject, value);
  if (name.property == "ABBRECHEN") variables->RuntimeVar(copyslot::kAbort, value);
}

}  // namespace qz
