#pragma once
// The system services that need the display libraries (the clipboard formats of
// scripts, fonts): their entries of the system service are filled here, so the
// base layers reach them only through those entries.
namespace qz {

void RegisterDisplaySystem();

}  // namespace qz
