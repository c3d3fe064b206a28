#include "system/file_props/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

#include "platform/files/paths.h"
#include "platform/local_time.h"

namespace qz {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kUnixDayZero = 25569;  // 1 January 1970 as a serial day

int64_t FloorDiv(int64_t value, int64_t divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

struct timespec TimeSpecOf(const DateTimeValue& date) {
  struct timespec stamp {};
  if (IsZeroDate(date)) {
    stamp.tv_nsec = UTIME_OMIT;
  } else {
    stamp.tv_sec = static_cast<time_t>(DateToFileTime(date));
  }
  return stamp;
}

}  // namespace

bool IsZeroDate(const DateTimeValue& date) { return date.days == 0 && date.time == QTime(0, 0); }

DateTimeValue FileTimeToDate(int64_t utcSeconds) {
  const int64_t local = UtcToLocal(utcSeconds);
  const int64_t dayOffset = FloorDiv(local, kSecondsPerDay);
  DateTimeValue value;
  value.days = kUnixDayZero + dayOffset;
  value.time = QTime(0, 0).addSecs(static_cast<int>(local - dayOffset * kSecondsPerDay));
  return value;
}

int64_t DateToFileTime(const DateTimeValue& date) {
  const int64_t local =
      (date.days - kUnixDayZero) * kSecondsPerDay + date.time.msecsSinceStartOfDay() / 1000;
  return LocalToUtc(local);
}

FileTimes GetEntryTimes(const std::string& scriptPath, bool foldersToo) {
  FileTimes times;
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return times;
  struct statx info {};
  if (statx(AT_FDCWD, native->c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
    return times;
  }
  if (S_ISDIR(info.stx_mode) && !foldersToo) return times;
  const bool hasBirth = (info.stx_mask & STATX_BTIME) != 0;
  times.creation = FileTimeToDate(hasBirth ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec);
  times.lastWrite = FileTimeToDate(info.stx_mtime.tv_sec);
  times.lastAccess = FileTimeToDate(info.stx_atime.tv_sec);
  return times;
}

FileTimes GetFileTimes(const std::string& scriptPath) { return GetEntryTimes(scriptPath, false); }

bool SetFileTimes(const std::string& scriptPath, const FileTimes& times) {
  const std::optional<std::string> native = MapPath(scriptPath);
  if (!native) return false;
  const struct timespec specs[2] = {TimeSpecOf(times.lastAccess), TimeSpecOf(times.lastWrite)};
  return utimensat(AT_FDCWD, native->c_str(), specs, 0) == 0;
}

}  // namespace qz
