#include "system/identity/memory_status.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace qz {
namespace {

// The user address space of a 64-bit Linux process (47 bits) and of a 32-bit one.
constexpr uint64_t kAddressSpace64 = uint64_t{1} << 47;
constexpr uint64_t kAddressSpace32 = uint64_t{3} << 30;
constexpr uint64_t kBytesPerKb = 1024;
constexpr std::streamsize kMaxProcText = 256 * 1024;

std::string ReadProcText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::string text(static_cast<size_t>(kMaxProcText), '\0');
  file.read(text.data(), kMaxProcText);
  text.resize(static_cast<size_t>(file.gcount()));
  return text;
}

// "Name:   123 kB" lines as name -> bytes; other lines are passed over.
std::map<std::string, uint64_t> KbFigures(std::string_view text) {
  std::map<std::string, uint64_t> figures;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t start = line.find_first_not_of(" \t", colon + 1);
    if (start == std::string::npos) continue;
    uint64_t kb = 0;
    const auto [end, error] = std::from_chars(line.data() + start, line.data() + line.size(), kb);
    if (error != std::errc() || std::string_view(end, line.data() + line.size()) != " kB") continue;
    if (kb > UINT64_MAX / kBytesPerKb) continue;
    figures[line.substr(0, colon)] = kb * kBytesPerKb;
  }
  return figures;
}

uint64_t Figure(const std::map<std::string, uint64_t>& figures, const char* name) {
  const auto found = figures.find(name);
  return found == figures.end() ? 0 : found->second;
}

uint64_t AddressSpace() {
  rlimit limit{};
  const uint64_t whole = sizeof(void*) == 8 ? kAddressSpace64 : kAddressSpace32;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < whole) {
    return limit.rlim_cur;
  }
  return whole;
}

}  // namespace

MemoryStatus ParseMemInfo(std::string_view text) {
  const auto figures = KbFigures(text);
  MemoryStatus status;
  status.totalPhys = Figure(figures, "MemTotal");
  status.availPhys = figures.contains("MemAvailable") ? Figure(figures, "MemAvailable")
                                                      : Figure(figures, "MemFree");
  status.totalPageFile = status.totalPhys + Figure(figures, "SwapTotal");
  status.availPageFile = status.availPhys + Figure(figures, "SwapFree");
  return status;
}

MemoryStatus ReadMemoryStatus() {
  MemoryStatus status = ParseMemInfo(ReadProcText("/proc/meminfo"));
  status.totalVirtual = AddressSpace();
  const uint64_t used = Figure(KbFigures(ReadProcText("/proc/self/status")), "VmSize");
  status.availVirtual = used < status.totalVirtual ? status.totalVirtual - used : 0;
  return status;
}

int32_t ProcessorType() {
  utsname system{};
  if (uname(&system) != 0) return 0;
  const std::string_view machine = system.machine;
  const bool x86 = machine == "x86_64" ||
                   (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86");
  return x86 ? 586 : 0;
}

int32_t ProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int32_t>(count) : 1;
}

}  // namespace qz
