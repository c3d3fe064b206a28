#pragma once
// The load of processors in percent, from the kernel's time counters in
// /proc/stat ("cpu" for all processors, "cpuN" for one). The kernel keeps no
// load figure of its own, so the counters are sampled: a query compares them
// with a sample taken between one and two seconds before it, or, asked again
// within a second of the newest sample, gives the second measured last. Only a
// query without a sample of the last two seconds (the first, for instance)
// waits: one second, for its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/wmi/wmi_sources.h"

namespace qz::wmi {

// Two readings of /proc/stat about a second apart; either is empty when the
// file cannot be read.
struct StatSpan {
  std::string before;
  std::string after;
};

// The readings for a load over the last second.
StatSpan StatOfLastSecond(const Roots& roots);

// The load in percent (0-100, rounded) of the logical processors between two
// readings: their busy time over their whole time. No processors named: the
// machine's total line. Nothing when a line is missing in either reading or no
// time passed.
std::optional<int64_t> LoadPercent(const StatSpan& span, const std::vector<int64_t>& processors);

}  // namespace qz::wmi
