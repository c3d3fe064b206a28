#pragma once
// The pictures of windows of any program: "%FENSTER(search)%" photographs a
// window's client area (the foreground window when the search text is empty),
// "%FENSTERSYMBOL(search)%" shows a window's icon. The search is the window
// search of the foreign-window command; the window it found before stays the
// one found last.
#include "picture_sources/picture_request.h"

namespace qz {

RowOutcome LoadForeignWindowPicture(const PictureRequest& request);
RowOutcome LoadForeignWindowIcon(const PictureRequest& request);

}  // namespace qz
