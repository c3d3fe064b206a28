#include "platform/libraries/embedded_module.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace qz {
namespace {

// A file descriptor closed when it goes out of scope.
class OwnedFd {
 public:
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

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
int CopyToMemoryFile(int from, const FileSection& section, const char* name) {
  const int memory = ::memfd_create(name, MFD_CLOEXEC);
  if (memory < 0) return -1;
  off_t offset = static_cast<off_t>(section.offset);
  uint64_t left = section.size;
  while (left > 0) {
    const ssize_t sent = ::sendfile(memory, from, &offset, left);
    if (sent <= 0) {
      ::close(memory);
      return -1;
    }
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

EmbeddedModule::EmbeddedModule(const char* section, const char* entry) {
  const OwnedFd program(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
  const std::optional<FileSection> found =
      program.get() >= 0 ? FindElfSection(program.get(), section) : std::nullopt;
  if (!found || found->size == 0) {
    problem_ = std::string("the program file carries no section ") + section;
    return;
  }
  const OwnedFd memory(CopyToMemoryFile(program.get(), *found, section));
  if (memory.get() < 0) {
    problem_ = std::string("section ") + section + ": cannot be copied into memory";
    return;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(memory.get());
  library_.emplace(path.c_str());
  library_->Bind(entry_, entry);
  if (!library_->Usable()) problem_ = library_->Problem();
}

bool EmbeddedModule::CheckUsable() {
  if (!problem_.empty() && !reported_) {
    reported_ = true;
    std::fprintf(stderr, "quazor: %s\n", problem_.c_str());
  }
  return problem_.empty();
}

}  // namespace qz
