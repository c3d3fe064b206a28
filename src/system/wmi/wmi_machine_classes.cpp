// The classes of the machine as a whole: the operating system, the computer,
// its processors and its firmware.
#include <dirent.h>
#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/processes/user_account.h"
#include "system/wmi/processor_load.h"
#include "system/wmi/wmi_classes.h"

namespace qz::wmi {
namespace {

constexpr int64_t kBytesPerKiB = 1024;

std::string Machine() {
  utsname names{};
  return uname(&names) == 0 ? std::string(names.machine) : std::string();
}

bool Is64Bit(const std::string& machine) {
  return machine.find("64") != std::string::npos || machine.starts_with("s390x");
}

// A "key: value" field of /proc/meminfo in KiB; 0 when missing.
int64_t MemInfoKiB(const Roots& roots, std::string_view key) {
  const std::string text = ReadSmallFile(roots.proc + "/meminfo");
  for (const std::string_view line : LinesOf(text)) {
    const std::string value = FieldOfLine(line, key);
    if (!value.empty()) return LeadingNumber(value).value_or(0);
  }
  return 0;
}

int64_t ProcessCount(const Roots& roots) {
  int64_t count = 0;
  DIR* folder = opendir(roots.proc.c_str());
  if (!folder) return 0;
  while (const dirent* entry = readdir(folder)) {
    if (std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) ++count;
  }
  closedir(folder);
  return count;
}

// One processor of /proc/cpuinfo: the fields of its first logical processor,
// and how many logical processors it has.
struct CpuPackage {
  std::string modelName;
  std::string vendor;
  std::string megahertz;
  std::string cores;
  int64_t logical = 0;
  std::vector<int64_t> processors;  // the numbers of its logical processors
};

// The logical processors of /proc/cpuinfo (blocks separated by empty lines),
// grouped by their "physical id" in the order they first appear.
std::vector<CpuPackage> CpuPackages(const Roots& roots) {
  std::vector<CpuPackage> packages;
  std::vector<std::string> packageIds;
  const std::string text = ReadSmallFile(roots.proc + "/cpuinfo");
  CpuPackage block;
  std::string packageId;
  bool inBlock = false;
  auto finishBlock = [&] {
    if (!inBlock) return;
    size_t index = 0;
    while (index < packageIds.size() && packageIds[index] != packageId) ++index;
    if (index == packageIds.size()) {
      packageIds.push_back(packageId);
      packages.push_back(block);
    } else {
      std::vector<int64_t>& processors = packages[index].processors;
      processors.insert(processors.end(), block.processors.begin(), block.processors.end());
    }
    ++packages[index].logical;
    block = {};
    packageId.clear();
    inBlock = false;
  };
  for (const std::string_view line : LinesOf(text)) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      finishBlock();
      continue;
    }
    inBlock = true;
    if (std::string v = FieldOfLine(line, "model name"); !v.empty()) block.modelName = v;
    if (std::string v = FieldOfLine(line, "vendor_id"); !v.empty()) block.vendor = v;
    if (std::string v = FieldOfLine(line, "cpu MHz"); !v.empty()) block.megahertz = v;
    if (std::string v = FieldOfLine(line, "cpu cores"); !v.empty()) block.cores = v;
    if (std::string v = FieldOfLine(line, "physical id"); !v.empty()) packageId = v;
    if (std::string v = FieldOfLine(line, "processor"); !v.empty()) {
      if (const std::optional<int64_t> number = LeadingNumber(v)) block.processors.push_back(*number);
    }
  }
  finishBlock();
  return packages;
}

int64_t LogicalProcessorCount(const std::vector<CpuPackage>& packages) {
  int64_t count = 0;
  for (const CpuPackage& package : packages) count += package.logical;
  return count;
}

Value Megahertz(const std::string& text) {
  const double value = LeadingDecimal(text);
  return text.empty() ? Value::Null() : Value::Number(std::llround(value));
}

// The largest frequency the first processor reaches, in MHz, by the kernel's
// frequency driver; nothing when it has none.
std::optional<int64_t> MaxMegahertz(const Roots& roots) {
  const std::string khz =
      ReadFirstLine(roots.sys + "/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  const std::optional<int64_t> value = LeadingNumber(khz);
  if (!value) return std::nullopt;
  return *value / 1000;
}

std::string DmiField(const Roots& roots, const char* name) {
  return Utf8ToAnsi(ReadFirstLine(roots.sys + "/class/dmi/id/" + name));
}

// The firmware's date "mm/dd/yyyy" as a date text; empty when it is not one.
std::string FirmwareDate(const std::string& date) {
  int month = 0, day = 0, year = 0;
  if (std::sscanf(date.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d000000.000000+000", year, month, day);
  return text;
}

}  // namespace

std::vector<Object> OperatingSystems(const Roots& roots) {
  Object os = EmptyInstance(*FindClass("Win32_OperatingSystem"));
  const std::string release = ReadSmallFile(roots.osRelease);
  const std::string machine = Machine();
  os.Set("Caption", Value::TextOrNull(Utf8ToAnsi(ValueOfKey(release, "PRETTY_NAME"))));
  os.Set("Manufacturer", Value::TextOrNull(Utf8ToAnsi(ValueOfKey(release, "NAME"))));
  os.Set("Version", Value::TextOrNull(ReadFirstLine(roots.proc + "/sys/kernel/osrelease")));
  os.Set("BuildNumber", Value::TextOrNull(ReadFirstLine(roots.proc + "/sys/kernel/version")));
  os.Set("OSArchitecture", Value::Text(Is64Bit(machine) ? "64-bit" : "32-bit"));
  os.Set("CSName", Value::TextOrNull(Utf8ToAnsi(HostName(roots))));
  os.Set("TotalVisibleMemorySize", Value::Number(MemInfoKiB(roots, "MemTotal")));
  os.Set("FreePhysicalMemory", Value::Number(MemInfoKiB(roots, "MemAvailable")));
  os.Set("LastBootUpTime", Value::Text(CimDate(BootTime(roots))));
  os.Set("LocalDateTime", Value::Text(CimDate(std::time(nullptr))));
  os.Set("NumberOfProcesses", Value::Number(ProcessCount(roots)));
  os.Set("WindowsDirectory", Value::Text(ToScriptPath(WindowsFolder())));
  os.Set("SystemDirectory", Value::Text(ToScriptPath(SystemFolder())));
  return {os};
}

std::vector<Object> ComputerSystems(const Roots& roots) {
  Object computer = EmptyInstance(*FindClass("Win32_ComputerSystem"));
  const std::vector<CpuPackage> packages = CpuPackages(roots);
  const std::string machine = Machine();
  computer.Set("Name", Value::TextOrNull(Utf8ToAnsi(HostName(roots))));
  computer.Set("Manufacturer", Value::TextOrNull(DmiField(roots, "sys_vendor")));
  computer.Set("Model", Value::TextOrNull(DmiField(roots, "product_name")));
  computer.Set("TotalPhysicalMemory", Value::Number(MemInfoKiB(roots, "MemTotal") * kBytesPerKiB));
  computer.Set("NumberOfProcessors", Value::Number(static_cast<int64_t>(packages.size())));
  computer.Set("NumberOfLogicalProcessors", Value::Number(LogicalProcessorCount(packages)));
  computer.Set("UserName", Value::TextOrNull(GetLoginName()));
  computer.Set("SystemType", Value::Text(machine == "x86_64" ? "x64-based PC" : machine + "-based PC"));
  return {computer};
}

std::vector<Object> Processors(const Roots& roots) {
  std::vector<Object> processors;
  const std::optional<int64_t> maxMegahertz = MaxMegahertz(roots);
  const bool wide = Is64Bit(Machine());
  const std::vector<CpuPackage> packages = CpuPackages(roots);
  const StatSpan lastSecond = packages.empty() ? StatSpan() : StatOfLastSecond(roots);
  for (const CpuPackage& package : packages) {
    Object cpu = EmptyInstance(*FindClass("Win32_Processor"));
    cpu.Set("DeviceID", Value::Text("CPU" + std::to_string(processors.size())));
    cpu.Set("Name", Value::TextOrNull(Utf8ToAnsi(package.modelName)));
    cpu.Set("Manufacturer", Value::TextOrNull(Utf8ToAnsi(package.vendor)));
    cpu.Set("CurrentClockSpeed", Megahertz(package.megahertz));
    cpu.Set("MaxClockSpeed", maxMegahertz ? Value::Number(*maxMegahertz) : Megahertz(package.megahertz));
    const std::optional<int64_t> cores = LeadingNumber(package.cores);
    cpu.Set("NumberOfCores", Value::Number(cores.value_or(package.logical)));
    cpu.Set("NumberOfLogicalProcessors", Value::Number(package.logical));
    cpu.Set("AddressWidth", Value::Number(wide ? 64 : 32));
    // One processor's load is the machine's total; of several, each counts the
    // logical processors it has (the total again where cpuinfo numbers none).
    const std::vector<int64_t> logical = packages.size() == 1 ? std::vector<int64_t>() : package.processors;
    const std::optional<int64_t> load = LoadPercent(lastSecond, logical);
    cpu.Set("LoadPercentage", load ? Value::Number(*load) : Value::Null());
    processors.push_back(std::move(cpu));
  }
  return processors;
}

std::vector<Object> Bioses(const Roots& roots) {
  Object bios = EmptyInstance(*FindClass("Win32_BIOS"));
  bios.Set("Manufacturer", Value::Text(DmiField(roots, "bios_vendor")));
  bios.Set("SMBIOSBIOSVersion", Value::Text(DmiField(roots, "bios_version")));
  bios.Set("ReleaseDate", Value::TextOrNull(FirmwareDate(DmiField(roots, "bios_date"))));
  bios.Set("SerialNumber", Value::Text(DmiField(roots, "product_serial")));
  return {bios};
}

}  // namespace qz::wmi
