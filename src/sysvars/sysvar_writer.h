#pragma once
// The system-variable writer: every assigned name is offered here before it may
// become a simple variable. A name the writer takes is written where the system
// keeps it, and the caller stores nothing.
//
// The name is taken apart as "CATEGORY(index).PROPERTY arguments": the arguments
// after the first blank and one trailing "$" are dropped; the category is the
// text before the first ".", without its "(index)". A name written behind "Qz."
// is looked for among the single keywords only, never among the categories.
// Taken so far: the SYSTEM category's exit code (SYSTEM.EXITCODE). Every other
// name is left to the caller as a simple variable.
#include <string>

namespace qz {

// Name: the assigned name, upper-cased. Value: the assigned text. VarName: the
// trimmed name in its own case. OriginalValue: the value as written, for the
// writers that expand it anew. True when the name was taken. Never raises: a
// failing write leaves the system's value as it was.
bool SetSysVar(const std::string& Name, std::string& Value, std::string& VarName,
               std::string& OriginalValue);

}  // namespace qz
