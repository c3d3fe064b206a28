#pragma once
// The mounts of this process as /proc/self/mountinfo lists them, in mount order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/drives/device_roots.h"

namespace qz {

struct MountEntry {
  std::string point;   // native, escapes undone ("/media/anna/MEIN STICK")
  std::string type;    // the kernel's name ("ext4", "vfat", "fuse.sshfs")
  std::string source;  // the device or server ("/dev/sdb1")
};

// The mounts of a mountinfo text; lines that do not parse are left out.
std::vector<MountEntry> ParseMountInfo(std::string_view text);
std::vector<MountEntry> MountTable(const DeviceRoots& roots);

// The mount that holds a native folder: the last mounted of those with the
// longest mount point above it.
std::optional<MountEntry> MountOf(const std::vector<MountEntry>& mounts, std::string_view folder);

// The block device's name of a mount source ("/dev/sdb1" -> "sdb1", a link in
// /dev followed: "/dev/mapper/x" -> "dm-0"); empty for a source outside /dev.
std::string BlockDeviceName(const DeviceRoots& roots, std::string_view source);

// True when the block device is removable or sits on USB, or its disk is
// (/sys/class/block).
bool IsRemovableDevice(const DeviceRoots& roots, const std::string& deviceName);

}  // namespace qz
