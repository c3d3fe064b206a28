#pragma once
// The category QZTENSION: which extension scripts are present.
#include <string>

namespace qz {

struct CategoryQuery;

// ANZAHL, LISTE, NAME, VERSION, DA and INSTALLIERT; a numeric argument is a
// position in the name list (0 an empty name, outside 0..ANZAHL no value at all).
std::string SubstExtensionProps(CategoryQuery& query);

}  // namespace qz
