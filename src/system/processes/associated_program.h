#pragma once
// The program the desktop opens a file with: the file's MIME type (from its name
// and content), the default application xdg-mime names for that type, and the
// program of that application's desktop entry (the first word of its Exec line).
#include <string>

namespace qz {

// The native path of the program that opens the native file; "" when the type
// has no default application or its program cannot be found.
std::string FindAssociatedProgram(const std::string& nativeFile);

}  // namespace qz
