#include "platform/libraries/embedded_module.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace qz {
namespace {

bool ReadAt(int fd, void* buffer, size_t size, uint64_t offset) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

bool Fits(uint64_t offset, uint64_t size, uint64_t fileSize) {
  return offset <= fileSize && size <= fileSize - offset;
}

// Copies `section` of `from` into a fresh anonymous memory file.
std::optional<UniqueFd> CopyToMemoryFile(int from, const FileSection& section, const char* name) {
  UniqueFd memory(::memfd_create(name, MFD_CLOEXEC));
  if (memory.Get() < 0) return std::nullopt;
  off_t offset = static_cast<off_t>(section.offset);
  uint64_t left = section.size;
  while (left > 0) {
    const ssize_t sent = ::sendfile(memory.Get(), from, &offset, left);
    if (sent <= 0) return std::nullopt;
    left -= static_cast<uint64_t>(sent);
  }
  return memory;
}

}  // namespace

std::optional<FileSection> FindElfSection(int fd, const std::string& name) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  const auto fileSize = static_cast<uint64_t>(info.st_size);
  Elf64_Ehdr header{};
  if (!ReadAt(fd, &header, sizeof header, 0)) return std::nullopt;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  const uint64_t tableSize = uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
  if (!Fits(header.e_shoff, tableSize, fileSize)) return std::nullopt;
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(fd, sections.data(), tableSize, header.e_shoff)) return std::nullopt;
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  if (!Fits(names.sh_offset, names.sh_size, fileSize)) return std::nullopt;
  std::vector<char> nameTable(names.sh_size + 1, '\0');
  if (!ReadAt(fd, nameTable.data(), names.sh_size, names.sh_offset)) return std::nullopt;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names.sh_size || section.sh_type == SHT_NOBITS) continue;
    if (name != &nameTable[section.sh_name]) continue;
    if (!Fits(section.sh_offset, section.sh_size, fileSize)) return std::nullopt;
    return FileSection{section.sh_offset, section.sh_size};
  }
  return std::nullopt;
}

std::optional<UniqueFd> CopyOfOwnSection(const std::string& name) {
  const UniqueFd program(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
  if (program.Get() < 0) return std::nullopt;
  const std::optional<FileSection> section = FindElfSection(program.Get(), name);
  if (!section || section->size == 0) return std::nullopt;
  return CopyToMemoryFile(program.Get(), *section, name.c_str());
}

}  // namespace qz
