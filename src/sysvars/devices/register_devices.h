#pragma once
// Registers the readers of the drives (LAUFWERK/DISK) and joysticks (JOYSTICK)
// and brings the drive letters up to date when a run is prepared.
namespace qz {

void RegisterDeviceCategories();

}  // namespace qz
