#pragma once

namespace qz {

// Fills the media service's entries that the picture sources answer.
void RegisterPictureSources();

}  // namespace qz
