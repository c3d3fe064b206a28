#pragma once
// Icon handles: a number that names an icon the run time holds, as scripts and
// plug-ins hand icons around ("%ICONAUSHANDLE(n)%"). A picture made from a handle
// either takes the icon over (the handle is released with it) or only shows it
// (the handle stays valid). An unknown handle gives nothing.
#include <cstdint>

#include "pictures/picture.h"

namespace qz {

// Holds an icon under a new handle (never 0); 0 for an empty picture.
int64_t AddIconHandle(const Picture& icon);
// Releases a handle; false when it was not held.
bool ReleaseIconHandle(int64_t handle);
// The icon of a handle as a picture: with keepHandle the picture only shows it
// (not owned) and the handle stays; otherwise the picture owns it and the handle
// is released. Empty for an unknown handle.
Picture IconToPicture(int64_t handle, bool keepHandle);

}  // namespace qz
