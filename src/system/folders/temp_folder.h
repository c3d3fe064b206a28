#pragma once
// The system's temporary folder (TEMPPFAD, and the folder that programs and
// scripts are told to use for their own temporary files).
#include <string>

namespace qz {

// A script path with a trailing separator: the environment's TEMP (its name in
// any case, as scripts from Windows set it), else TMPDIR when it is absolute,
// else "/tmp/".
std::string GetTempFolder();

}  // namespace qz
