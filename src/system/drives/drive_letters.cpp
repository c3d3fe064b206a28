#include "system/drives/drive_letters.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "model/codecs/codec_settings.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "system/drives/mount_table.h"

namespace qz {
namespace {

constexpr char kFirstVolumeLetter = 'D';
constexpr std::string_view kDriveLineBreak = "\r\n";

// The letters this module gave to removable volumes, taken back at each refresh.
struct VolumeLetters {
  std::vector<char> given;
};

std::optional<std::string> ConfiguredDriveRoot(char letter, const ConfSettings& settings) {
  const std::string variable = std::string("QUAZOR_DRIVE_") + letter;
  if (const char* value = std::getenv(variable.c_str()); value && *value) return std::string(value);
  if (std::string value =
          ConfSetting(settings, std::string("drive_") + static_cast<char>(letter | 0x20));
      !value.empty()) {
    return value;
  }
  return std::nullopt;
}

bool IsVolumeMount(const DeviceRoots& roots, const MountEntry& mount) {
  bool underVolumeFolder = false;
  for (const std::string& folder : roots.volumeFolders)
    underVolumeFolder |= mount.point.starts_with(folder);
  if (!underVolumeFolder) return false;
  if (mount.type == "iso9660" || mount.type == "udf") return true;
  return IsRemovableDevice(roots, BlockDeviceName(roots, mount.source));
}

bool DriveRootInUse(const std::string& folder) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> root = Drives().Root(letter);
    if (root && (*root == folder || *root == folder + "/")) return true;
  }
  return false;
}

std::optional<char> FirstFreeDriveLetter() {
  for (char letter = kFirstVolumeLetter; letter <= 'Z'; ++letter) {
    if (!Drives().Root(letter)) return letter;
  }
  return std::nullopt;
}

void GiveVolumesLetters(VolumeLetters& letters) {
  const DeviceRoots& roots = DeviceTrees();
  for (const MountEntry& mount : MountTable(roots)) {
    if (!IsVolumeMount(roots, mount) || DriveRootInUse(mount.point)) continue;
    const std::optional<char> letter = FirstFreeDriveLetter();
    if (!letter) return;
    if (Drives().Set(*letter, mount.point)) letters.given.push_back(*letter);
  }
}

}  // namespace

void RefreshDriveTable() {
  VolumeLetters& letters = CurrentState<VolumeLetters>();
  for (char letter : letters.given) Drives().Set(letter, "");
  letters.given.clear();
  const ConfSettings settings = QuazorConfSettings();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (std::optional<std::string> root = ConfiguredDriveRoot(letter, settings)) {
      Drives().Set(letter, *root);
    }
  }
  GiveVolumesLetters(letters);
}

std::string ListDrives() {
  std::string list;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (!Drives().Root(letter)) continue;
    if (!list.empty()) list += kDriveLineBreak;
    list += letter;
    list += ":\\";
  }
  return list;
}

bool DriveExists(const std::string& drive) {
  return UpperAnsi(ListDrives()).find(UpperAnsi(drive)) != std::string::npos;
}

std::string GetFreeDriveLetter() {
  const std::optional<char> letter = FirstFreeDriveLetter();
  return letter ? std::string(1, *letter) + ":" : std::string();
}

}  // namespace qz
