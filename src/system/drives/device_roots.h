#pragma once
// Where the drive and volume services read the machine: the kernel's /proc and
// /sys trees, /dev (its disk links and the devices) and the folders under which
// the desktop mounts removable volumes. Tests put fixture trees in their place.
#include <string>
#include <vector>

namespace qz {

struct DeviceRoots {
  std::string proc = "/proc";
  std::string sys = "/sys";
  std::string dev = "/dev";
  std::vector<std::string> volumeFolders = {"/media/", "/run/media/"};
};
DeviceRoots& DeviceTrees();

}  // namespace qz
