#include "platform/local_time.h"

#include <ctime>

namespace qz {

int32_t UtcOffsetAt(int64_t utcSeconds) {
  // TZ may have changed since the last conversion; tzset reads it again.
  tzset();
  const auto moment = static_cast<time_t>(utcSeconds);
  tm parts{};
  if (!localtime_r(&moment, &parts)) return 0;
  return static_cast<int32_t>(parts.tm_gmtoff);
}

int64_t LocalToUtc(int64_t localSeconds) {
  // The offsets in force a day before and a day after bracket any change near
  // this moment; a moment that maps back with one of them belongs to it.
  constexpr int64_t kDay = 86400;
  const int32_t before = UtcOffsetAt(localSeconds - kDay);
  const int32_t after = UtcOffsetAt(localSeconds + kDay);
  const bool fitsBefore = UtcOffsetAt(localSeconds - before) == before;
  const bool fitsAfter = UtcOffsetAt(localSeconds - after) == after;
  if (fitsBefore && fitsAfter) {
    // Both fit: the same offset, or a repeated hour, whose earlier moment wins.
    return localSeconds - (before > after ? before : after);
  }
  if (fitsAfter) return localSeconds - after;
  return localSeconds - before;
}

int64_t UtcToLocal(int64_t utcSeconds) { return utcSeconds + UtcOffsetAt(utcSeconds); }

}  // namespace qz
