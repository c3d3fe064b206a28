#pragma once
// What the program carries inside its own file: a section of its ELF file that
// is not loaded with the program. It travels with every copy of the program (a
// stand-alone one too). A module carried so is opened from an anonymous memory
// file holding a copy of its section (ProgramModule::InOwnFile).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/unique_fd.h"

namespace qz {

// Where a section lies in an ELF file: its offset and size; nothing when the
// file is no 64-bit little-endian ELF file, has no such section, or names one
// beyond its end.
struct FileSection {
  uint64_t offset = 0;
  uint64_t size = 0;
};
std::optional<FileSection> FindElfSection(int fd, const std::string& name);

// An anonymous memory file holding a copy of a section of the program's own
// file; nothing when there is no such section or it cannot be copied.
std::optional<UniqueFd> CopyOfOwnSection(const std::string& name);

}  // namespace qz
