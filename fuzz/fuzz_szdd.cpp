// Any bytes as a compressed setup file ("x.dl_"), expanded as the install of the
// copy command expands it: nothing reads or writes out of bounds, the output
// never grows past the length the header declares, and a file reported as
// expanded holds exactly that length.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "system/copy/szdd_expansion.h"

namespace {

int MemoryFile(const char* name) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

// The length the header declares: after 10 bytes, or after 8 in the QBasic form.
int64_t DeclaredLength(const uint8_t* data, size_t size) {
  size_t at = 0;
  if (size >= 14 && std::memcmp(data, "SZDD\x88\xF0\x27\x33", 8) == 0) at = 10;
  if (size >= 12 && std::memcmp(data, "SZ \x88\xF0\x27\x33\xD1", 8) == 0) at = 8;
  if (at == 0) return -1;
  return int64_t{data[at]} | int64_t{data[at + 1]} << 8 | int64_t{data[at + 2]} << 16 |
         int64_t{data[at + 3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int in = MemoryFile("szdd-in");
  static const int out = MemoryFile("szdd-out");
  if (ftruncate(in, 0) != 0 || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) {
    std::abort();
  }
  if (size > 0 && pwrite(in, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  const qz::Expansion result = qz::ExpandSzdd(in, out);
  struct stat written {};
  if (fstat(out, &written) != 0) std::abort();
  const int64_t declared = DeclaredLength(data, size);
  if (result == qz::Expansion::kNotCompressed && written.st_size != 0) std::abort();
  if (declared >= 0 && written.st_size > declared) std::abort();
  if (result == qz::Expansion::kExpanded && written.st_size != declared) std::abort();
  return 0;
}
