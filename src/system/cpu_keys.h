#pragma once
// The processor keys that Windows keeps under HKEY_LOCAL_MACHINE and scripts read
// for the processor's name and clock, made from /proc/cpuinfo:
//   HARDWARE\DESCRIPTION\System\CentralProcessor\<n>
//     "~MHz"                 32-bit number: the clock in MHz, rounded
//     "ProcessorNameString"  text: the model name
// They are not stored: every program builds them once, and they can neither be
// written nor deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/registry/registry_tree.h"

namespace qz {

// The key below HKEY_LOCAL_MACHINE that holds one key per processor.
inline constexpr std::string_view kCentralProcessorKey =
    "HARDWARE\\DESCRIPTION\\System\\CentralProcessor";
// The most processors that get a key.
inline constexpr size_t kMaxProcessorKeys = 4096;

struct CpuInfo {
  std::string name;             // empty when the text names none
  std::optional<uint32_t> mhz;  // none when the text gives no clock
};

// The processors of a /proc/cpuinfo text, in order: each "processor" line starts
// one. The name comes from "model name" (or, on other machines, "Processor",
// "cpu model" or "cpu"), the clock from "cpu MHz". Bounded by kMaxProcessorKeys.
std::vector<CpuInfo> ParseCpuInfo(std::string_view text);

// A tree holding the processor keys of the given processors below its root.
void AddProcessorKeys(RegKey& root, const std::vector<CpuInfo>& processors);

// The processor keys of this machine below an otherwise empty root, built on the
// first call.
const RegKey& MachineKeys();

}  // namespace qz
