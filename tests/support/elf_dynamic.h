#pragma once
// What a 64-bit ELF file asks of the dynamic linker, read from its dynamic
// section: the libraries it needs and the names in its dynamic string table.
// A file that is not such an ELF file gives nothing.
#include <elf.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace qz::test {

struct ElfDynamic {
  std::vector<std::string> needed;  // the DT_NEEDED names, in order
  std::vector<std::string> names;   // every name of the dynamic string table
};

namespace elf_detail {

template <typename T>
bool ReadAt(const std::string& bytes, size_t offset, T& value) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

// The NUL-separated names of a string table that lies inside the file.
inline std::vector<std::string> TableNames(const std::string& bytes, const Elf64_Shdr& table) {
  if (table.sh_offset > bytes.size() || bytes.size() - table.sh_offset < table.sh_size) return {};
  std::vector<std::string> names;
  size_t at = table.sh_offset;
  const size_t end = table.sh_offset + table.sh_size;
  while (at < end) {
    const size_t stop = bytes.find('\0', at);
    if (stop == std::string::npos || stop >= end) break;
    if (stop > at) names.push_back(bytes.substr(at, stop - at));
    at = stop + 1;
  }
  return names;
}

}  // namespace elf_detail

inline ElfDynamic ReadElfDynamic(const std::string& path) {
  using elf_detail::ReadAt;
  const std::string bytes = ReadFileBytes(path);
  Elf64_Ehdr header{};
  if (!ReadAt(bytes, 0, header) || bytes.compare(0, SELFMAG, ELFMAG) != 0) return {};
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!ReadAt(bytes, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return {};
  }
  ElfDynamic dynamic;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_type != SHT_DYNAMIC || section.sh_link >= sections.size()) continue;
    const Elf64_Shdr& strings = sections[section.sh_link];
    dynamic.names = elf_detail::TableNames(bytes, strings);
    for (size_t at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry{};
      if (!ReadAt(bytes, section.sh_offset + at, entry) || entry.d_tag == DT_NULL) break;
      const size_t name = strings.sh_offset + entry.d_un.d_val;
      if (entry.d_tag == DT_NEEDED && name < bytes.size())
        dynamic.needed.emplace_back(bytes.c_str() + name);
    }
  }
  return dynamic;
}

}  // namespace qz::test
