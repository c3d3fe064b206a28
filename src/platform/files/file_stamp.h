#pragma once
// What shows that a file changed without reading it again: the file a name
// leads to, its size and its modification and change times. Kept beside what
// was read from the file, it lets a program read the file once and again only
// after a change, also a change made by another program.
#include <cstdint>
#include <optional>
#include <string>

struct stat;

namespace qz {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  int64_t changed = 0;   // nanoseconds since 1970

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a native path names; none when there is none.
std::optional<FileStamp> StampOfFile(const std::string& path);
// The stamp of a file looked at already (stat, fstat).
FileStamp StampOfStat(const struct stat& info);

// File times move in coarse steps: true when the file changed so recently that
// a further change could leave the same stamp, so the stamp does not yet prove
// that the contents stayed.
bool ChangedJustNow(const FileStamp& stamp);

}  // namespace qz
