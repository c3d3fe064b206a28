#include "sysvars/devices/register_devices.h"

#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "platform/files/paths.h"
#include "system/drives/drive_letters.h"
#include "sysvars/devices/disk_category.h"
#include "sysvars/devices/joystick_category.h"

namespace qz {

void RegisterDeviceCategories() {
  Dispatch().categories["DISK"] = SubstDriveProps;
  Dispatch().categories["JOYSTICK"] = SubstJoystickProps;
  Lifecycle().onPrepareRun.push_back([] { Drives().FillOnFirstUse(RefreshDriveTable); });
}

}  // namespace qz
