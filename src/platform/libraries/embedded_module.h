#pragma once
// A module the program carries inside its own file: a section of the program's
// ELF file that is not loaded with the program. It travels with every copy of
// the program (a stand-alone program too) and is as trustworthy as the program
// itself. Opening it copies the section into an anonymous memory file and loads
// the module from there; it stays loaded for the process.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/libraries/optional_library.h"

namespace qz {

class EmbeddedModule {
 public:
  // section: the section's name (".quazor_display"); entry: the function the
  // module offers.
  EmbeddedModule(const char* section, const char* entry);
  EmbeddedModule(const EmbeddedModule&) = delete;
  EmbeddedModule& operator=(const EmbeddedModule&) = delete;

  // The entry function, typed by the caller; null when the module cannot be
  // opened (reported once on the standard error stream).
  template <typename Entry>
  Entry* Get() {
    return CheckUsable() ? reinterpret_cast<Entry*>(entry_) : nullptr;
  }

 private:
  bool CheckUsable();

  std::optional<OptionalLibrary> library_;
  void* entry_ = nullptr;
  std::string problem_;
  bool reported_ = false;
};

// Where a section lies in an ELF file: its offset and size; nothing when the
// file is no 64-bit ELF file of this machine's byte order, has no such section,
// or names one beyond its end.
struct FileSection {
  uint64_t offset = 0;
  uint64_t size = 0;
};
std::optional<FileSection> FindElfSection(int fd, const std::string& name);

}  // namespace qz
