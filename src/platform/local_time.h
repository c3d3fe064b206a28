#pragma once
// The local time zone as the system's time-zone database (TZ) describes it:
// conversions between a local wall-clock moment and UTC, each with the offset in
// force at that very moment, so a winter date converted in summer keeps its
// winter offset. Moments are seconds since 1 January 1970 counted on the clock
// named (local wall-clock or UTC).
#include <cstdint>

namespace qz {

// The offset of local time from UTC, in seconds east of Greenwich, in force at
// a UTC moment.
int32_t UtcOffsetAt(int64_t utcSeconds);

// A local moment as UTC. A local time that the change to summer time skips is
// read with the offset in force before the change; one that the change back
// repeats is the earlier of the two.
int64_t LocalToUtc(int64_t localSeconds);

// A UTC moment as local wall-clock time.
int64_t UtcToLocal(int64_t utcSeconds);

}  // namespace qz
