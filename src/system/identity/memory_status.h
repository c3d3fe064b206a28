#pragma once
// The memory figures scripts read, in bytes, the way Windows reports its memory
// status: physical memory, the program's address space and the commit limit
// (memory and swap together). Read afresh on every call.
#include <cstdint>
#include <string_view>

namespace qz {

struct MemoryStatus {
  uint64_t totalPhys = 0;      // MemTotal
  uint64_t availPhys = 0;      // MemAvailable (MemFree on kernels without it)
  uint64_t totalVirtual = 0;   // the address space of the process, or RLIMIT_AS
  uint64_t availVirtual = 0;   // that less the process's own VmSize
  uint64_t totalPageFile = 0;  // MemTotal + SwapTotal
  uint64_t availPageFile = 0;  // available memory + SwapFree
};

// The physical and commit figures of a /proc/meminfo text ("Name: <n> kB"
// lines); a line that does not read that way is passed over, and a figure the
// text lacks stays 0.
MemoryStatus ParseMemInfo(std::string_view text);

// This machine's figures: /proc/meminfo, the address-space limit and
// /proc/self/status.
MemoryStatus ReadMemoryStatus();

// The processor type of the system information: 586 on the x86 family, else 0.
int32_t ProcessorType();
// The processors online.
int32_t ProcessorCount();

}  // namespace qz
