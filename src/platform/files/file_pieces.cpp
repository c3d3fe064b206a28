#include "platform/files/file_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qz {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

FilePieces::FilePieces(const std::string& nativePath) {
  UniqueFd fd(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.Valid() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  fd_ = std::move(fd);
  length_ = static_cast<int64_t>(info.st_size);
}

std::optional<std::string> FilePieces::Read(int64_t offset, int64_t count) const {
  if (!fd_.Valid() || offset < 0 || count < 0 || count > length_ || offset > length_ - count) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(count), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = pread(fd_.Get(), bytes.data() + done, bytes.size() - done,
                              static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    done += static_cast<size_t>(got);
  }
  return bytes;
}

std::optional<std::string> FilePieces::ReadAll() const {
  if (!fd_.Valid()) return std::nullopt;
  std::string content;
  std::string chunk(kReadChunk, '\0');
  off_t offset = 0;
  while (true) {
    const ssize_t got = pread(fd_.Get(), chunk.data(), chunk.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return content;
    content.append(chunk, 0, static_cast<size_t>(got));
    offset += got;
  }
}

}  // namespace qz
