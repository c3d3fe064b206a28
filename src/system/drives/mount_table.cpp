#include "system/drives/mount_table.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/runtime.h"

namespace qz {
namespace {

constexpr size_t kMaxMountInfoBytes = 4 << 20;

bool IsMountOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Mount tables write blanks, tabs, line breaks and "\" as "\ooo".
std::string WithoutMountEscapes(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && IsMountOctalDigit(text[i + 1]) &&
        IsMountOctalDigit(text[i + 2]) && IsMountOctalDigit(text[i + 3])) {
      plain += static_cast<char>(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) |
                                 (text[i + 3] - '0'));
      i += 3;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

std::optional<MountEntry> ParseMountLine(std::string_view line) {
  const size_t dash = line.find(" - ");
  if (dash == std::string_view::npos) return std::nullopt;
  std::istringstream head{std::string(line.substr(0, dash))};
  std::string id, parent, device, root, point;
  if (!(head >> id >> parent >> device >> root >> point)) return std::nullopt;
  std::istringstream tail{std::string(line.substr(dash + 3))};
  MountEntry mount;
  if (!(tail >> mount.type)) return std::nullopt;
  tail >> mount.source;
  mount.point = WithoutMountEscapes(point);
  mount.source = WithoutMountEscapes(mount.source);
  return mount;
}

// Files under /proc and /sys report no size, so the text grows by blocks up to
// the limit: a small file costs a small buffer, not the limit zeroed each time.
std::string ReadSysText(const std::string& path, size_t limit) {
  std::ifstream file(path, std::ios::binary);
  std::string text;
  size_t block = std::min<size_t>(limit, 16 << 10);
  while (file && text.size() < limit) {
    const size_t start = text.size();
    text.resize(start + block);
    file.read(text.data() + start, static_cast<std::streamsize>(block));
    text.resize(start + static_cast<size_t>(file.gcount()));
    block = std::min(limit - text.size(), text.size());
  }
  return text;
}

std::string CanonicalSysPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool RemovableFlag(const std::string& folder) {
  return ReadSysText(folder + "/removable", 8).starts_with("1");
}

}  // namespace

DeviceRoots& DeviceTrees() { return CurrentState<DeviceRoots>(); }

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> mounts;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (std::optional<MountEntry> mount = ParseMountLine(text.substr(0, end))) {
      mounts.push_back(std::move(*mount));
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return mounts;
}

std::vector<MountEntry> MountTable(const DeviceRoots& roots) {
  return ParseMountInfo(ReadSysText(roots.proc + "/self/mountinfo", kMaxMountInfoBytes));
}

std::optional<MountEntry> MountOf(const std::vector<MountEntry>& mounts, std::string_view folder) {
  std::optional<MountEntry> best;
  for (const MountEntry& mount : mounts) {
    const bool above = mount.point == "/" || folder == mount.point ||
                       (folder.starts_with(mount.point) && folder.size() > mount.point.size() &&
                        folder[mount.point.size()] == '/');
    if (above && (!best || mount.point.size() >= best->point.size())) best = mount;
  }
  return best;
}

std::string BlockDeviceName(const DeviceRoots& roots, std::string_view source) {
  if (!source.starts_with("/dev/")) return {};
  std::string path = roots.dev + std::string(source.substr(4));
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  if (length > 0) path.assign(target, static_cast<size_t>(length));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsRemovableDevice(const DeviceRoots& roots, const std::string& deviceName) {
  if (deviceName.empty() || deviceName.find('/') != std::string::npos ||
      deviceName.starts_with(".")) {
    return false;
  }
  const std::string entry = roots.sys + "/class/block/" + deviceName;
  const std::string device = CanonicalSysPath(entry);
  if (device.empty()) return false;
  if (device.find("/usb") != std::string::npos) return true;
  // A partition's own folder lies inside its disk's folder.
  return RemovableFlag(device) || RemovableFlag(device.substr(0, device.find_last_of('/')));
}

}  // namespace qz
