#pragma once
// The owners the writer asks for a dotted name that no category took: the
// plug-ins (offered the whole name, arguments included), the extension scripts
// (category, index and property), and the script objects of the current and
// then of the macro context (the name as the script wrote it). A neighbour that
// fails counts as one that did not take the name.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

// True when one of them took the name.
bool OfferToOwners(const SysVarName& name, std::string& value, const std::string& varName);

}  // namespace qz
