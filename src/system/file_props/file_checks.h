#pragma once
// Questions about one file that the DATEI reader asks: its content as text, its
// line count, and whether another program holds it so that it cannot be written.
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

// The bytes of the file a script path names (each byte one Windows-1252
// character); nothing when it cannot be read or is larger than a text may be.
std::optional<std::string> ReadWholeFile(const std::string& scriptPath);

// The number of lines of a file, hidden and system ones included: a line ends at
// CR LF, LF or CR (as for the file-read command), a last line without an end
// counts, an empty file has none. 0 for a folder, a pipe, a device or a file that
// is missing or unreadable.
int32_t CountFileLines(const std::string& scriptPath);

// True when an existing entry cannot be opened for writing (read-only, a folder,
// no permission). The file is neither created nor changed.
bool IsFileLocked(const std::string& scriptPath);

}  // namespace qz
