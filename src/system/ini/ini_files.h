#pragma once
// INI files as the profile functions of Windows reach them: a file named without
// a folder ("Quazor4.INI") lies in the Windows folder, any other name goes through
// the path mapper (relative names from the current folder). Every call reads the
// file anew, so other programs' changes count at once.
//
// A change reads the file under a lock on its folder, edits the text (ini_text.h)
// and replaces the file in one step (ReplaceFile), so two programs changing the
// same file keep both changes and a reader never sees half a file. A missing file
// is made by the first write into it; a folder that does not exist is not made,
// and the write does nothing; a file the user may not write (read-only) is not
// changed. Files larger than kMaxIniBytes are neither read nor
// changed.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace qz {

inline constexpr size_t kMaxIniBytes = 64 * 1024 * 1024;

// The native path of the INI file a script names; none when it cannot be mapped.
std::optional<std::string> IniFilePath(const std::string& scriptName);

// The text of the file; none when it is missing or cannot be read. Valid until
// the next call of these functions.
const std::string* ReadIniText(const std::string& nativePath);

// Edits the file: edit gets its text ("" when it is missing) and returns whether
// it changed it; a changed text replaces the file. True when the file was written.
bool EditIniFile(const std::string& nativePath, const std::function<bool(std::string&)>& edit);

}  // namespace qz
