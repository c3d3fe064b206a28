#pragma once
// Code is loaded only from a place that nobody but its owner can change: the
// file (and the folder it sits in) belongs to this user or to the system, and
// neither its group nor others may write it. Anyone else who could change it
// could run their code inside the program.
#include <string>

namespace qz {

// False for a path that does not exist, too.
bool OnlyOwnerMayChange(const std::string& path);

}  // namespace qz
