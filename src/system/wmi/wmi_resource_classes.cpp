// The classes of what the machine holds and runs: its drives, its processes and
// its network interfaces.
#include <arpa/inet.h>
#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/processes/process_list.h"
#include "system/wmi/wmi_classes.h"

namespace qz::wmi {
namespace {

constexpr int64_t kFixedDrive = 3;

// ---- drives -----------------------------------------------------------------

struct Mount {
  std::string point;
  std::string type;
  std::string source;
};

// Mount tables escape blanks and a few other characters as "\ooo".
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      plain += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 3)).c_str(), nullptr, 8));
      i += 3;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The mount that holds a folder: the one with the longest mount point above it.
std::optional<Mount> MountOf(const Roots& roots, const std::string& folder) {
  std::optional<Mount> best;
  const std::string text = ReadSmallFile(roots.proc + "/self/mountinfo");
  for (const std::string_view line : LinesOf(text)) {
    std::istringstream fields{std::string(line)};
    std::string id, parent, device, root, point;
    if (!(fields >> id >> parent >> device >> root >> point)) continue;
    const size_t dash = line.find(" - ");
    if (dash == std::string_view::npos) continue;
    std::istringstream tail{std::string(line.substr(dash + 3))};
    Mount mount;
    tail >> mount.type >> mount.source;
    mount.point = Unescaped(point);
    std::string prefix = mount.point == "/" ? "/" : mount.point + "/";
    if (!(folder == mount.point || folder.starts_with(prefix))) continue;
    if (!best || mount.point.size() >= best->point.size()) best = mount;
  }
  return best;
}

// The name of the link in a folder of /dev/disk that leads to the device.
std::string LinkToDevice(const std::string& folder, const std::string& device) {
  char resolved[PATH_MAX];
  if (device.empty() || !realpath(device.c_str(), resolved)) return {};
  const std::string target = resolved;
  std::string name;
  DIR* links = opendir(folder.c_str());
  if (!links) return {};
  while (const dirent* entry = readdir(links)) {
    if (entry->d_name[0] == '.') continue;
    char linked[PATH_MAX];
    const std::string path = folder + "/" + entry->d_name;
    if (realpath(path.c_str(), linked) && target == linked) {
      name = Unescaped(entry->d_name);
      break;
    }
  }
  closedir(links);
  return name;
}

std::string SerialFromUuid(std::string uuid) {
  uuid.erase(std::remove(uuid.begin(), uuid.end(), '-'), uuid.end());
  uuid = uuid.substr(0, 8);
  for (char& c : uuid) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return uuid;
}

Object DiskOf(char letter, const std::string& root, const Roots& roots) {
  Object disk = EmptyInstance(*FindClass("Win32_LogicalDisk"));
  std::string folder = root.size() > 1 && root.back() == '/' ? root.substr(0, root.size() - 1) : root;
  disk.Set("DeviceID", Value::Text(std::string(1, letter) + ":"));
  disk.Set("DriveType", Value::Number(kFixedDrive));
  struct statvfs space{};
  if (statvfs(folder.c_str(), &space) == 0) {
    const auto block = static_cast<int64_t>(space.f_frsize);
    disk.Set("Size", Value::Number(static_cast<int64_t>(space.f_blocks) * block));
    disk.Set("FreeSpace", Value::Number(static_cast<int64_t>(space.f_bavail) * block));
  }
  if (const std::optional<Mount> mount = MountOf(roots, folder)) {
    disk.Set("FileSystem", Value::TextOrNull(mount->type));
    disk.Set("VolumeName", Value::Text(Utf8ToAnsi(LinkToDevice("/dev/disk/by-label", mount->source))));
    disk.Set("VolumeSerialNumber",
             Value::TextOrNull(SerialFromUuid(LinkToDevice("/dev/disk/by-uuid", mount->source))));
  }
  return disk;
}

// ---- processes --------------------------------------------------------------

struct ProcessStat {
  int64_t parentId = 0;
  int niceValue = 0;
  int64_t threads = 0;
  int64_t startTicks = 0;
  int64_t residentPages = 0;
  int policy = 0;
};

// The fields after the command name, which ends at the last ")" (the name itself
// may hold blanks and parentheses), numbered as proc(5) numbers them.
std::optional<ProcessStat> ParseStat(const std::string& text) {
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text.substr(close + 1));
  std::vector<int64_t> fields(3, 0);  // 1 pid and 2 comm are not read here
  for (std::string field; rest >> field;) fields.push_back(std::strtoll(field.c_str(), nullptr, 10));
  if (fields.size() <= 24) return std::nullopt;
  auto at = [&](size_t n) { return n < fields.size() ? fields[n] : 0; };
  return ProcessStat{at(4), static_cast<int>(at(19)), at(20), at(22), at(24), static_cast<int>(at(41))};
}

std::string LinkTarget(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return {};
  std::string text(target, static_cast<size_t>(length));
  constexpr std::string_view kDeleted = " (deleted)";
  if (text.ends_with(kDeleted)) text.resize(text.size() - kDeleted.size());
  return text;
}

std::string BaseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::optional<Object> ProcessOf(const Roots& roots, const std::string& pid, std::time_t boot) {
  const std::string folder = roots.proc + "/" + pid;
  const std::optional<ProcessStat> stat = ParseStat(ReadSmallFile(folder + "/stat"));
  if (!stat) return std::nullopt;  // ended while the list was read
  Object process = EmptyInstance(*FindClass("Win32_Process"));
  const std::string exe = LinkTarget(folder + "/exe");
  std::string commandLine = ReadSmallFile(folder + "/cmdline");
  const std::string firstWord = commandLine.substr(0, commandLine.find('\0'));
  std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
  while (!commandLine.empty() && commandLine.back() == ' ') commandLine.pop_back();
  std::string name = !exe.empty() ? BaseNameOf(exe) : BaseNameOf(firstWord);
  if (name.empty()) name = ReadFirstLine(folder + "/comm");
  process.Set("Name", Value::Text(ToScriptPath(name)));
  process.Set("ProcessId", Value::Number(std::atoll(pid.c_str())));
  process.Set("ParentProcessId", Value::Number(stat->parentId));
  process.Set("ExecutablePath", exe.empty() ? Value::Null() : Value::Text(ToScriptPath(exe)));
  process.Set("CommandLine", Value::TextOrNull(Utf8ToAnsi(commandLine)));
  process.Set("ThreadCount", Value::Number(stat->threads));
  process.Set("WorkingSetSize", Value::Number(stat->residentPages * sysconf(_SC_PAGESIZE)));
  process.Set("Priority", Value::Number(BasePriorityOf(stat->policy, stat->niceValue)));
  const long ticks = sysconf(_SC_CLK_TCK);
  if (ticks > 0) {
    const int64_t started = stat->startTicks / ticks;
    const auto fraction = static_cast<int32_t>((stat->startTicks % ticks) * 1000000 / ticks);
    process.Set("CreationDate", Value::Text(CimDate(boot + static_cast<std::time_t>(started), fraction)));
  }
  return process;
}

// ---- network ----------------------------------------------------------------

struct Adapter {
  std::vector<std::string> v4Addresses, v4Masks, v6Addresses, v6Prefixes;
};

std::string AddressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
  }
  return text;
}

int PrefixLength(const sockaddr* mask) {
  if (!mask || mask->sa_family != AF_INET6) return 0;
  int bits = 0;
  for (const uint8_t byte : reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr.s6_addr)
    bits += __builtin_popcount(byte);
  return bits;
}

std::map<std::string, Adapter> ReadAdapters() {
  std::map<std::string, Adapter> adapters;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return adapters;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    Adapter& adapter = adapters[entry->ifa_name];
    if (!entry->ifa_addr) continue;
    if (entry->ifa_addr->sa_family == AF_INET) {
      adapter.v4Addresses.push_back(AddressText(entry->ifa_addr));
      adapter.v4Masks.push_back(entry->ifa_netmask ? AddressText(entry->ifa_netmask) : "");
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      adapter.v6Addresses.push_back(AddressText(entry->ifa_addr));
      adapter.v6Prefixes.push_back(std::to_string(PrefixLength(entry->ifa_netmask)));
    }
  }
  freeifaddrs(list);
  return adapters;
}

// The default route's gateway of an interface, from the kernel's route table
// (addresses in hexadecimal, in the machine's byte order).
std::string DefaultGateway(const Roots& roots, const std::string& interfaceName) {
  const std::string table = ReadSmallFile(roots.proc + "/net/route");
  for (const std::string_view line : LinesOf(table)) {
    std::istringstream fields{std::string(line)};
    std::string name, destination, gateway;
    if (!(fields >> name >> destination >> gateway) || name != interfaceName ||
        destination != "00000000") {
      continue;
    }
    in_addr address{};
    address.s_addr = static_cast<in_addr_t>(std::strtoul(gateway.c_str(), nullptr, 16));
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
  }
  return {};
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Value ArrayOrNull(std::vector<std::string> items) {
  return items.empty() ? Value::Null() : Value::Array(std::move(items));
}

}  // namespace

std::vector<Object> LogicalDisks(const Roots& roots) {
  std::vector<Object> disks;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (const std::optional<std::string> root = Drives().Root(letter)) {
      disks.push_back(DiskOf(letter, *root, roots));
    }
  }
  return disks;
}

std::vector<Object> Processes(const Roots& roots) {
  std::vector<std::string> ids;
  if (DIR* folder = opendir(roots.proc.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        ids.push_back(name);
    }
    closedir(folder);
  }
  std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  const std::time_t boot = BootTime(roots);
  std::vector<Object> processes;
  processes.reserve(ids.size());
  for (const std::string& pid : ids) {
    if (std::optional<Object> process = ProcessOf(roots, pid, boot)) processes.push_back(std::move(*process));
  }
  return processes;
}

std::vector<Object> NetworkAdapterConfigurations(const Roots& roots) {
  std::vector<std::pair<unsigned, std::string>> order;
  const std::map<std::string, Adapter> adapters = ReadAdapters();
  for (const auto& [name, adapter] : adapters) order.emplace_back(if_nametoindex(name.c_str()), name);
  std::sort(order.begin(), order.end());
  const std::string host = Utf8ToAnsi(HostName(roots));
  std::vector<Object> result;
  for (const auto& [index, name] : order) {
    const Adapter& adapter = adapters.at(name);
    Object config = EmptyInstance(*FindClass("Win32_NetworkAdapterConfiguration"));
    std::string mac = ReadFirstLine(roots.sys + "/class/net/" + name + "/address");
    for (char& c : mac) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (mac == "00:00:00:00:00:00") mac.clear();
    const std::vector<std::string> addresses = Joined(adapter.v4Addresses, adapter.v6Addresses);
    config.Set("Index", Value::Number(index));
    config.Set("Description", Value::Text(Utf8ToAnsi(name)));
    config.Set("MACAddress", Value::TextOrNull(mac));
    config.Set("IPEnabled", Value::Boolean(!addresses.empty()));
    config.Set("IPAddress", ArrayOrNull(addresses));
    config.Set("IPSubnet", ArrayOrNull(Joined(adapter.v4Masks, adapter.v6Prefixes)));
    const std::string gateway = DefaultGateway(roots, name);
    config.Set("DefaultIPGateway", gateway.empty() ? Value::Null() : Value::Array({gateway}));
    config.Set("DNSHostName", Value::TextOrNull(host));
    result.push_back(std::move(config));
  }
  return result;
}

}  // namespace qz::wmi
