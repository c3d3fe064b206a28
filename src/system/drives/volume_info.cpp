#include "system/drives/volume_info.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/drives/device_roots.h"
#include "system/drives/mount_table.h"

namespace qz {
namespace {

enum DriveKind : int32_t {
  kNoRoot = 1,
  kRemovable = 2,
  kFixed = 3,
  kNetwork = 4,
  kOptical = 5,
  kRamDisk = 6,
};

constexpr int32_t kCaseSensitive = 1;
constexpr int32_t kCasePreserved = 2;
constexpr int32_t kUnicodeNames = 4;
constexpr int32_t kReadOnlyVolume = 0x80000;

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kWindowsFileSystems = {{
    {"vfat", "FAT32"},
    {"msdos", "FAT"},
    {"exfat", "exFAT"},
    {"ntfs", "NTFS"},
    {"ntfs3", "NTFS"},
    {"iso9660", "CDFS"},
    {"udf", "UDF"},
}};

constexpr std::array<std::string_view, 3> kRamFileSystems = {"tmpfs", "ramfs", "devtmpfs"};
constexpr std::array<std::string_view, 4> kOpticalFileSystems = {"iso9660", "udf", "CDFS", "UDF"};
constexpr std::array<std::string_view, 9> kNetworkFileSystems = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "ceph"};

template <size_t N>
bool IsFileSystemOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view candidate : names) {
    if (candidate == name) return true;
  }
  return false;
}

bool IsDriveLetterChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A drive as scripts write it: a letter with or without ":" and "\".
bool IsDriveText(const std::string& drive) {
  if (drive.empty() || drive.size() > 3 || !IsDriveLetterChar(drive[0])) return false;
  if (drive.size() >= 2 && drive[1] != ':') return false;
  return drive.size() < 3 || drive[2] == '\\' || drive[2] == '/';
}

// The native folder of a drive: "" is the current folder, a drive its mapped
// root; anything else has none.
std::optional<std::string> DriveFolder(const std::string& drive) {
  if (drive.empty()) return CurrentFolder();
  if (!IsDriveText(drive)) return std::nullopt;
  std::optional<std::string> root = Drives().Root(drive[0]);
  if (root && root->size() > 1 && root->back() == '/') root->pop_back();
  return root;
}

// The folder whose volume's size is asked for: a drive's, or any folder a script
// names, as the system's free-space query takes any folder of a volume.
std::optional<std::string> SpaceFolder(const std::string& drive) {
  if (drive.empty() || IsDriveText(drive)) return DriveFolder(drive);
  const std::optional<std::string> native = MapPath(drive);
  struct stat entry {};
  if (!native || stat(native->c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode)) {
    return std::nullopt;
  }
  return native;
}

std::optional<std::pair<std::string, struct statvfs>> VolumeOf(
    const std::optional<std::string>& folder) {
  struct statvfs volume {};
  if (!folder || statvfs(folder->c_str(), &volume) != 0) return std::nullopt;
  return std::pair{*folder, volume};
}

std::optional<std::pair<std::string, struct statvfs>> VolumeOfDrive(const std::string& drive) {
  return VolumeOf(DriveFolder(drive));
}

// udev writes blanks and other unsafe bytes of a label as "\xNN".
std::string WithoutUdevEscapes(std::string_view name) {
  std::string plain;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      plain += static_cast<char>(std::stoi(std::string(name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      plain += name[i];
    }
  }
  return plain;
}

// The name of the link in /dev/disk/<kind> that leads to the block device.
std::string DiskLinkName(const DeviceRoots& roots, std::string_view kind,
                         const std::string& device) {
  if (device.empty()) return {};
  const std::string folder = roots.dev + "/disk/" + std::string(kind);
  DIR* links = opendir(folder.c_str());
  if (!links) return {};
  std::string found;
  while (const dirent* entry = readdir(links)) {
    if (entry->d_name[0] == '.') continue;
    char target[PATH_MAX];
    const std::string path = folder + "/" + entry->d_name;
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string_view linked(target, static_cast<size_t>(length));
    const size_t slash = linked.find_last_of('/');
    if (linked.substr(slash == std::string_view::npos ? 0 : slash + 1) == device) {
      found = entry->d_name;
      break;
    }
  }
  closedir(links);
  return found;
}

// The 32 bits of a UUID that the classic system shows as the serial number: of a
// FAT volume's "ABCD-1234" all of them, of an NTFS volume's 64-bit number the low
// half, of any other the first 32 bits.
std::optional<uint32_t> SerialOfUuid(std::string uuid, std::string_view type) {
  std::string digits;
  for (char c : uuid) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  if (digits.size() < 8) return std::nullopt;
  const bool ntfs = (type == "ntfs" || type == "ntfs3") && digits.size() == 16;
  return static_cast<uint32_t>(std::stoul(digits.substr(ntfs ? 8 : 0, 8), nullptr, 16));
}

std::string WindowsFileSystemName(const std::string& type) {
  for (const auto& [kernel, windows] : kWindowsFileSystems) {
    if (kernel == type) return std::string(windows);
  }
  return type;
}

int32_t VolumeFlagsOf(std::string_view windowsName, bool readOnly) {
  const bool foldsCase = windowsName == "FAT32" || windowsName == "FAT" || windowsName == "exFAT" ||
                         windowsName == "CDFS";
  int32_t flags =
      foldsCase ? kCasePreserved | kUnicodeNames : kCaseSensitive | kCasePreserved | kUnicodeNames;
  if (readOnly) flags |= kReadOnlyVolume;
  return flags;
}

}  // namespace

std::optional<VolumeInfo> GetVolumeInfo(const std::string& drive) {
  const auto volume = VolumeOfDrive(drive);
  if (!volume) return std::nullopt;
  const DeviceRoots& roots = DeviceTrees();
  const std::optional<MountEntry> mount = MountOf(MountTable(roots), volume->first);
  VolumeInfo info;
  info.serial = static_cast<int32_t>(static_cast<uint32_t>(volume->second.f_fsid));
  if (!mount) return info;
  const std::string device = BlockDeviceName(roots, mount->source);
  info.label = std::string(
      TrimBlanks(Utf8ToAnsi(WithoutUdevEscapes(DiskLinkName(roots, "by-label", device)))));
  if (const std::optional<uint32_t> serial =
          SerialOfUuid(DiskLinkName(roots, "by-uuid", device), mount->type)) {
    info.serial = static_cast<int32_t>(*serial);
  }
  info.fileSystem = WindowsFileSystemName(mount->type);
  info.flags = VolumeFlagsOf(info.fileSystem, (volume->second.f_flag & ST_RDONLY) != 0);
  return info;
}

int32_t DriveType(const std::string& drive) {
  if (drive.size() == 1) return kNoRoot;  // a bare letter names no root folder
  const auto volume = VolumeOfDrive(drive);
  if (!volume) return kNoRoot;
  const DeviceRoots& roots = DeviceTrees();
  const std::optional<MountEntry> mount = MountOf(MountTable(roots), volume->first);
  if (!mount) return kFixed;
  if (IsFileSystemOf(kRamFileSystems, mount->type)) return kRamDisk;
  if (IsFileSystemOf(kOpticalFileSystems, mount->type)) return kOptical;
  if (IsFileSystemOf(kNetworkFileSystems, mount->type)) return kNetwork;
  if (IsRemovableDevice(roots, BlockDeviceName(roots, mount->source))) return kRemovable;
  return kFixed;
}

std::optional<VolumeSpace> GetVolumeSpace(const std::string& drive) {
  const auto volume = VolumeOf(SpaceFolder(drive));
  if (!volume) return std::nullopt;
  const uint64_t unit = volume->second.f_frsize;
  return VolumeSpace{static_cast<uint64_t>(volume->second.f_blocks) * unit,
                     static_cast<uint64_t>(volume->second.f_bfree) * unit};
}

}  // namespace qz
