#pragma once
// The rows MUTTERVARIABLEN and HAUPTVARIABLEN: MUTTERVARIABLEN(n).<name> assigns
// the variable <name> in the script context n levels up (the index evaluated as
// a 16-bit number; 0 and no index count as 1, a negative number or one beyond
// the outermost context reaches the top), HAUPTVARIABLEN.<name> in the top
// context. That context is the current one for the assignment, and the previous
// one is current again afterwards, also when the assignment fails.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteParentVariable(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteMainVariable(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
