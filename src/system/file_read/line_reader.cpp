#include "system/file_read/line_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qz {
namespace {

constexpr size_t kLineBufferBytes = 256 * 1024;

}  // namespace

LineReader::LineReader(const std::string& nativePath)
    : file_(open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (!file_.Valid()) error_ = errno;
}

bool LineReader::Fill() {
  if (!file_.Valid()) return false;
  bufferOffset_ += static_cast<int64_t>(end_);
  begin_ = end_ = 0;
  nextCr_ = nextLf_ = kUnknown;
  buffer_.resize(kLineBufferBytes);
  for (;;) {
    const ssize_t n = read(file_.Get(), buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    if (n <= 0) return false;
    end_ = static_cast<size_t>(n);
    return true;
  }
}

size_t LineReader::FindCached(char c, size_t& cache) const {
  if (cache == kUnknown || cache < begin_) {
    const void* found = std::memchr(buffer_.data() + begin_, c, end_ - begin_);
    cache = found ? static_cast<size_t>(static_cast<const char*>(found) - buffer_.data()) : end_;
  }
  return cache;
}

size_t LineReader::NextBreak() {
  return std::min(FindCached('\r', nextCr_), FindCached('\n', nextLf_));
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  const int64_t start = Position();
  for (;;) {
    const size_t stop = NextBreak();
    line.append(buffer_.data() + begin_, stop - begin_);
    begin_ = stop;
    if (stop == end_) {
      if (Fill()) continue;
      if (Position() == start) return false;
      lastHadBreak_ = false;
      return true;
    }
    const char terminator = buffer_[begin_++];
    if (terminator == '\r' && (begin_ < end_ || Fill()) && buffer_[begin_] == '\n') ++begin_;
    lastHadBreak_ = true;
    return true;
  }
}

bool LineReader::ReadRest(std::string& piece) {
  if (begin_ == end_ && !Fill()) return false;
  piece.assign(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  return true;
}

bool LineReader::Seek(int64_t offset) {
  if (offset >= bufferOffset_ && offset <= bufferOffset_ + static_cast<int64_t>(end_)) {
    begin_ = static_cast<size_t>(offset - bufferOffset_);
    nextCr_ = nextLf_ = kUnknown;
    return true;
  }
  if (lseek(file_.Get(), offset, SEEK_SET) < 0) {
    error_ = errno;
    return false;
  }
  bufferOffset_ = offset;
  begin_ = end_ = 0;
  nextCr_ = nextLf_ = kUnknown;
  return true;
}

bool LineReader::AtEnd() { return begin_ == end_ && !Fill(); }

}  // namespace qz
