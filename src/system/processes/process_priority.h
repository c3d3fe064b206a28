#pragma once
// Process priorities as scripts know them, carried out with nice values: level 1
// idle (nice 19), 2 normal (0), 3 high (-10), 4 real time (-20); 0 stands for
// anything else. Raising a priority above normal needs the right to (root or
// CAP_SYS_NICE); without it nothing changes.
#include <cstdint>

namespace qz {

namespace prioritylevel {
inline constexpr int16_t kOther = 0;
inline constexpr int16_t kIdle = 1;
inline constexpr int16_t kNormal = 2;
inline constexpr int16_t kHigh = 3;
inline constexpr int16_t kRealTime = 4;
}  // namespace prioritylevel

// The level of a priority value: a Windows priority class (0x40 idle, 0x20
// normal, 0x80 high, 0x100 real time) or a base priority of the process list (4,
// 8 to 11, 13, 24). With value 0 the priority class of the process is read
// (processId 0: the run time's own process); 0 when it cannot be read.
int16_t GetProcessPriority(int32_t processId, int32_t value);

// Gives every thread of the process (processId 0: the run time's own) the nice
// value of the level; any other level, or a process that cannot be changed,
// changes nothing.
void SetProcessPriority(int32_t level, int32_t processId);

}  // namespace qz
