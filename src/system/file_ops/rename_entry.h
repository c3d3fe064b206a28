#pragma once
// Giving a file or folder a new name without ever replacing another one: the
// classic rename refused an existing name, and so does this, also on file
// systems where the plain rename would silently replace the other file. The new
// name is taken as written (its folder is mapped): one that differs from the old
// one only in case renames the entry itself, and one that another entry has in
// another case is a name of its own.
#include <optional>
#include <string>

namespace qz {

// A script path of a new or replaced entry, native: its folder mapped as any
// path, its own name as written, never matched to an entry that has it in
// another case (on a file system that tells case apart, another name). Nothing
// when the folder cannot be mapped.
std::optional<std::string> MapPathAsWritten(const std::string& scriptPath);

// The entry at a native path takes the script path newName (mapped here). 0 or
// the classic error number (58 the name is taken, 53 no entry, ...).
int RenameEntry(const std::string& nativeSource, const std::string& newName);

}  // namespace qz
