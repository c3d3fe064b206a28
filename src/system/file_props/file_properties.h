#pragma once
// The properties dialog of a file or folder, in place of the shell's: name,
// type, the program that opens it, location, size, the three times and the
// attributes, shown through the dialog service without waiting. The path is a
// script path in any case (the writer passes it upper-cased).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace qz {

// The lines the dialog shows; empty when the entry does not exist.
std::vector<PropertyLine> FilePropertyLines(const std::string& scriptPath);

// Shows the dialog. Returns the shell's result code: above 32 when it is
// shown, 2 (file not found) when the entry does not exist.
int32_t ShowFileProperties(const std::string& scriptPath);

}  // namespace qz
