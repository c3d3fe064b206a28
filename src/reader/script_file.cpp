#include "reader/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fault.h"
#include "platform/libraries/owner_only.h"

namespace qz {
namespace {
constexpr size_t kBufferSize = 64 * 1024;
}  // namespace

ScriptFile::~ScriptFile() { Close(); }

int ScriptFile::Open(std::string_view nativePath, FileTrust trust) {
  Close();
  const std::string path(nativePath);
  int fd = -1;
  if (trust == FileTrust::kOwnerOnly) {
    CodeFile code = OpenCodeFile(path);
    if (!code.refusal.empty()) {
      ReportRefusedCode(path, code.refusal);
      return err::kPermissionDenied;
    }
    fd = code.fd.Release();
  } else {
    // Non-blocking, so that a pipe given as a script cannot stall the open; the
    // flag has no effect on the regular files that are kept.
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return ErrnoToError(errno);
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return err::kPathFileAccess;
  }
  fd_ = fd;
  length_ = info.st_size;
  offset_ = 0;
  bufferLength_ = 0;
  // No larger than the file: a short script touches no more memory than it needs.
  buffer_.resize(static_cast<size_t>(std::clamp<int64_t>(length_, 1, kBufferSize)));
  return 0;
}

void ScriptFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  bufferLength_ = 0;
}

bool ScriptFile::Seek(int64_t position) {
  if (!IsOpen() || position < 1) return false;
  offset_ = std::min(position - 1, length_);
  return true;
}

std::string_view ScriptFile::Buffered() const {
  if (offset_ < bufferStart_ || offset_ >= bufferStart_ + static_cast<int64_t>(bufferLength_)) {
    return {};
  }
  const auto skip = static_cast<size_t>(offset_ - bufferStart_);
  return {buffer_.data() + skip, bufferLength_ - skip};
}

void ScriptFile::Consume(size_t count) { offset_ += static_cast<int64_t>(count); }

bool ScriptFile::Fill() {
  if (AtEnd()) return false;
  if (!Buffered().empty()) return true;
  // Bytes beyond the length seen at the open are not read: a file that grows
  // meanwhile cannot make a read endless.
  const auto wanted = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(buffer_.size()), length_ - offset_));
  ssize_t got;
  do {
    got = pread(fd_, buffer_.data(), wanted, offset_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    // A file that shrank or fails to read ends here.
    length_ = offset_;
    return false;
  }
  bufferStart_ = offset_;
  bufferLength_ = static_cast<size_t>(got);
  return true;
}

std::string ScriptFile::Read(size_t count) {
  std::string bytes;
  while (bytes.size() < count && Fill()) {
    const std::string_view available = Buffered();
    const size_t take = std::min(available.size(), count - bytes.size());
    bytes.append(available.substr(0, take));
    Consume(take);
  }
  return bytes;
}

std::string ScriptFile::ReadLine() {
  std::string line;
  while (Fill()) {
    const std::string_view available = Buffered();
    const size_t end = available.find('\r');
    if (end == std::string_view::npos) {
      line.append(available);
      Consume(available.size());
      continue;
    }
    line.append(available.substr(0, end));
    Consume(end + 1);
    if (Fill() && Buffered().front() == '\n') Consume(1);
    break;
  }
  return line;
}

}  // namespace qz
