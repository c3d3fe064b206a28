#pragma once
// What a drive's volume is: its label, serial number, file system and flags, its
// type and its size, read from statvfs, the mount table and /dev/disk. A drive
// is given as the scripts write it ("C", "C:", "C:\", any case); an empty drive
// is the volume of the current folder.
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

struct VolumeInfo {
  int32_t serial = 0;      // as the classic system shows it: signed 32 bits
  std::string label;       // Windows-1252
  std::string fileSystem;  // the Windows name where one exists ("FAT32", "NTFS"), else the kernel's
  int32_t flags = 0;  // 1 case-sensitive names, 2 case kept, 4 Unicode names, 0x80000 read-only
};

// Nothing for a drive without a mapped, existing root.
std::optional<VolumeInfo> GetVolumeInfo(const std::string& drive);

// 0 unknown, 1 no root folder (a bare letter counts as none), 2 removable, 3 fixed,
// 4 network, 5 optical, 6 RAM disk.
int32_t DriveType(const std::string& drive);

// Total and free bytes of the volume (the free bytes of all users) of a drive or
// of any folder (its file system's, what `df` gives); nothing when the drive has
// no volume or the folder does not exist.
struct VolumeSpace {
  uint64_t total = 0;
  uint64_t free = 0;
};
std::optional<VolumeSpace> GetVolumeSpace(const std::string& drive);

}  // namespace qz
