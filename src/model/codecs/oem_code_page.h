#pragma once
// Text from the OEM code page of DOS-era programs and consoles into the ANSI text
// (Windows-1252) of the run time. The OEM code page is 850, the one German
// systems use; a character that Windows-1252 cannot hold (box drawing, shading)
// becomes "?", so the length never changes.
#include <string>
#include <string_view>

namespace qz {

std::string OemToAnsi(std::string_view oem);

}  // namespace qz
