#pragma once
// The image-error road: what happens when a picture name yields no picture. No
// run active: nothing. Otherwise the script's image-error mode (run option B):
// 0 reports "Das Bild / <name> / konnte nicht geladen werden." (error 53, title
// "Ungültiges Bild", Abort/Retry/Ignore); 1 shows the placeholder picture with
// the name printed at its top-left corner; any other value fails silently.
#include <string>

#include "pictures/scratch_box.h"

namespace qz {

// True when the box now holds the placeholder.
bool ReportPictureError(const std::string& name, ScratchBox& box);

}  // namespace qz
