#pragma once
// Expanding the values of a parameter list in the calling script.
namespace qz {

class clVariablen;

// Expands the [..] references in every value, as a script line's text is
// expanded (not in query mode, "\xB6" as a line end), in the current script.
void SubstAllValues(clVariablen& values);

}  // namespace qz
