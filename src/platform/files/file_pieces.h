#pragma once
// Reads a file's bytes by position with plain system calls: no buffer that reads
// more than is asked for, and none of the C++ streams, whose first use sets up
// their locale (a cost a start that reads a setting or a trailer need not pay).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/unique_fd.h"

namespace qz {

class FilePieces {
 public:
  // Opens a native path for reading; a missing file, or one that is no regular
  // file, has length 0 and no pieces.
  explicit FilePieces(const std::string& nativePath);

  bool IsOpen() const { return fd_.Valid(); }
  int64_t Length() const { return length_; }
  // The `count` bytes at the 0-based `offset`; none when they do not lie wholly
  // inside the file or cannot be read.
  std::optional<std::string> Read(int64_t offset, int64_t count) const;
  // Everything from the start to the end as read now; none when it cannot be read.
  std::optional<std::string> ReadAll() const;

 private:
  UniqueFd fd_;
  int64_t length_ = 0;
};

}  // namespace qz
