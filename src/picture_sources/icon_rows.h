#pragma once
// The rows of the picture-name table whose pictures come from the system's icon
// theme, from program files and file types, and from the playing-card renderer.
// Their sources leave the picture in the service window's TempPic, the box every
// load by name fills.
#include <cstdint>

#include "picture_sources/picture_request.h"

namespace qz {

// "%ICON_MUSTER%" ... "%ICON_SCHILD%": the shared system icons 32512-32518.
RowOutcome LoadSystemIconRow(const PictureRequest& request, int32_t iconNumber);
// "%KARTE(n)%": a playing card; an index outside 0 to 68 ends the load with false.
RowOutcome LoadCardRow(const PictureRequest& request);
// "%PROGRAMM(file),n%", "%PROGRAMM16(file),n%": icon n of a program file.
RowOutcome LoadProgramIconRow(const PictureRequest& request, int16_t size);
// "%DATEISYMBOL(file)%", "%DATEISYMBOL16(file)%": the icon of a file's type.
RowOutcome LoadFileIconRow(const PictureRequest& request, int16_t size);

}  // namespace qz
