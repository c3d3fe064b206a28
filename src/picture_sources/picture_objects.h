#pragma once
// Pictures by name handed back as values, for the callers that keep them: hover
// pictures of images, menu pictures (always 13 x 13 pixels) and the icons of
// windows and tray icons.
#include <QIcon>
#include <cstdint>
#include <string>

#include "pictures/picture.h"

namespace qz {

// LoadPictureByName, then TempPic's picture; empty when the load failed.
Picture GetPictureObject(const std::string& name, int32_t backColor, bool keep);
// TempPic's picture stretched to 13 x 13 pixels, drawn in TempPic2, which keeps it.
Picture MakeMenuPicture();
// LoadPictureByName, then MakeMenuPicture; empty when the load failed.
Picture LoadMenuPicture(const std::string& name, int32_t backColor, bool keep);
// Puts the icon of a window or tray icon into TempPic: the default program icon
// for an empty text or an icon file that cannot be read, an ".ICO" file by its
// path, any other name through LoadPictureByName.
void LoadIconPic(const std::string& text);
// The frames of TempPic's picture as one icon (every size it holds).
QIcon TempPicIcon();

}  // namespace qz
