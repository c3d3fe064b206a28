#pragma once
// The writer's single keywords that copy and delete through the shell file
// operation (system/file_ops/shell_file_operation.h); the value's parts keep
// their quotes and blanks. A flags part that is 0 or missing means "allow undo"
// (64: a delete goes to the trash). What the operation answers is not used.
//
//   SHELLCOPY    source;target;flags
//   SHELLDELETE  files;flags
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteShellCopy(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteShellDelete(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
