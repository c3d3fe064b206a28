#pragma once
// The writer of the DATEI category: DATEI.SUCHEABBRECHEN asks the file search
// under way to stop, whatever the value (also "0"); the search clears the request
// when it starts. A parenthesised part of the property is ignored. Any other
// property changes nothing.
#include <string>

#include "sysvars/writer/sysvar_name.h"

namespace qz {

void SetFileProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
