#include "system/version_resource/file_source.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qz {

FileSource::FileSource(const std::string& nativePath)
    : file_(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  struct stat info;
  if (file_.Valid() && fstat(file_.Get(), &info) == 0 && S_ISREG(info.st_mode)) {
    size_ = static_cast<uint64_t>(info.st_size);
  } else {
    file_.Reset();
  }
}

bool FileSource::ReadAt(uint64_t offset, void* out, size_t count) const {
  if (offset > size_ || count > size_ - offset) return false;
  auto* bytes = static_cast<char*>(out);
  while (count > 0) {
    const ssize_t n = pread(file_.Get(), bytes, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    offset += static_cast<uint64_t>(n);
    count -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace qz
