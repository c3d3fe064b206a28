#include "platform/files/file_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

namespace qz {
namespace {

int64_t StampNanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// The coarsest step of file times seen on Linux file systems (the kernel's
// clock tick), with room to spare.
constexpr int64_t kFileTimeStepNanoseconds = 20000000;

}  // namespace

std::optional<FileStamp> StampOfFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return StampOfStat(info);
}

FileStamp StampOfStat(const struct stat& info) {
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(info.st_dev);
  stamp.inode = static_cast<uint64_t>(info.st_ino);
  stamp.size = static_cast<int64_t>(info.st_size);
  stamp.modified = StampNanoseconds(info.st_mtim);
  stamp.changed = StampNanoseconds(info.st_ctim);
  return stamp;
}

bool ChangedJustNow(const FileStamp& stamp) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return StampNanoseconds(now) - std::max(stamp.modified, stamp.changed) < kFileTimeStepNanoseconds;
}

}  // namespace qz
