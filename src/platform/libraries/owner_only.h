#pragma once
// Code is loaded only from a place that nobody but its owner can change: the
// file belongs to this user or to the system, is a regular file reached without
// a symbolic link, and neither its group nor others may write it; its folder
// belongs to this user or to the system, and others may write that folder only
// when it is sticky (then nobody but the file's owner may replace the file).
// Anyone else who could change the file could run their code inside the
// program. One rule serves every road that loads code: object plug-ins,
// modules, DLL plug-ins, extension scripts and the libraries of library calls
// found beside a script.
//
// The checked file is loaded through the descriptor that was checked, so a
// file swapped after the check is never the one that runs.
#include <sys/stat.h>

#include <string>

#include "platform/files/unique_fd.h"

namespace qz {

// True when a folder or file belongs to this user or the system and neither its
// group nor others may write it; false for a path that does not exist, too.
bool OnlyOwnerMayChange(const std::string& path);

// Why others than its owner may change a folder or file of that status: it
// belongs to another user, or its group or others may write it ("" when
// neither).
std::string OwnerOnlyRefusal(const struct stat& info);

// A file whose code may be loaded, open for reading; or why it may not be.
struct CodeFile {
  UniqueFd fd;
  std::string refusal;  // "" when fd holds the checked file
};
CodeFile OpenCodeFile(const std::string& nativePath);

// Why a file's code may not be loaded ("" when it may).
std::string CodeFileRefusal(const std::string& nativePath);

// The one line on stderr that says a file's code was passed over, and why.
void ReportRefusedCode(const std::string& nativePath, const std::string& refusal);

// Loads the shared library held open by a checked descriptor (dlopen flags as
// given); nullptr with the loader's reason in `problem` when it fails. The
// library is known by the name "/proc/self/fd/<n>" of the descriptor `file`
// holds on return: keep it open for as long as the library stays loaded, so
// that the name stays its own and a library finds its file through it
// (readlink). A library that ran its own folder through $ORIGIN does not find
// it this way.
void* LoadCheckedLibrary(UniqueFd& file, int flags, std::string& problem);

// Opens and checks a shared library file and loads it for the rest of the
// process (its descriptor stays open): nullptr with "refused: " and the
// refusal, or the loader's reason, in `problem` when that fails.
void* LoadCodeLibrary(const std::string& nativePath, int flags, std::string& problem);

}  // namespace qz
