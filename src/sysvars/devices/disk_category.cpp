#include "sysvars/devices/disk_category.h"

#include <optional>
#include <string_view>

#include "model/text/splitters.h"
#include "platform/text/text.h"
#include "system/drives/drive_letters.h"
#include "system/drives/volume_info.h"

namespace qz {
namespace {

std::string DriveVolumeText(std::string_view property, const std::string& drive) {
  const std::optional<VolumeInfo> info = GetVolumeInfo(drive);
  if (property == "NAME") return info ? info->label : std::string();
  if (property == "SERIENNUMMER") return std::to_string(info ? info->serial : 0);
  if (property == "DATEISYSTEM") return info ? info->fileSystem : std::string();
  return std::to_string(info ? info->flags : 0);  // DATEISYSTEMFLAGS
}

std::string DriveSpaceText(std::string_view property, const std::string& drive) {
  const std::optional<VolumeSpace> space = GetVolumeSpace(drive);
  if (property == "FREI") return std::to_string(space ? space->free : 0);
  return space ? std::to_string(space->total) : std::string();
}

}  // namespace

std::string SubstDriveProps(CategoryQuery& query) {
  RefreshDriveTable();
  // As written: a drive letter is one in either case, a folder's name is not.
  const std::string_view argument = TrimBlanks(query.args);
  const std::string drive(
      argument.empty() ? TrimBlanks(ParenTextAsWritten(query.index, query.reference)) : argument);
  const std::string& property = query.property;
  if (property == "NAME" || property == "SERIENNUMMER" || property == "DATEISYSTEM" ||
      property == "DATEISYSTEMFLAGS") {
    return DriveVolumeText(property, drive);
  }
  if (property == "TYP") return std::to_string(DriveType(drive));
  if (property ==
          "GR\xD6\xDF"
          "E" ||
      property == "FREI") {
    return DriveSpaceText(property, drive);
  }
  if (property == "EXISTIERT") return DriveExists(drive) ? "1" : "0";
  if (property == "LAUFWERKE") return ListDrives();
  if (property == "FREIERBUCHSTABE") return GetFreeDriveLetter();
  return {};
}

}  // namespace qz
