#pragma once
// The row KOPIEREN: the script answers the copy under way from the label the copy
// engine runs for each file. KOPIEREN.ABLEHNEN = value skips the file being
// copied, KOPIEREN.ABBRECHEN = value cancels the copying (the engine reads the
// run-time values 1 and 0 of the current script's variables after the label);
// any other property is taken and changes nothing.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteCopyRequest(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
