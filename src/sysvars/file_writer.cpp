#include "sysvars/file_writer.h"

#include "core/state/sys_state.h"

namespace qz {

void SetFileProps(const SysVarName& name, std::string&, std::string&) {
  std::string property = name.property;
  TakeOuterParens(property);
  if (property == "SUCHEABBRECHEN") SysState().SearchAbort = true;
}

}  // namespace qz
