#pragma once
// The icon helpers of the picture names: the system's standard icons, the icon a
// file's type shows, and the icons of programs. Each leaves its icon in the
// service window's scratch picture TempPic, where the caller takes it from.
//
// System and file-type icons come from the freedesktop icon theme. Windows
// programs and libraries give their icons from their resource section, read as
// data (the file is never loaded or run); an ".ico" file gives its index-th
// image; Linux programs and desktop entries give their theme icon.
#include <cstdint>
#include <string>

namespace qz {

// The numbers of the standard system icons.
namespace sysicon {
inline constexpr int32_t kApplication = 32512;
inline constexpr int32_t kStop = 32513;
inline constexpr int32_t kQuestion = 32514;
inline constexpr int32_t kExclamation = 32515;
inline constexpr int32_t kInformation = 32516;
inline constexpr int32_t kShield = 32518;
}  // namespace sysicon

// TempPic shows the standard icon with that number (a shared icon, not owned);
// another number leaves TempPic as it is.
void LoadSystemIcon(int32_t& number);

// TempPic is emptied and shows the icon of the file's type, small (16 x 16) with
// size 16, large (32 x 32) otherwise. True whenever the script path names an
// existing file or folder, also when no icon was found.
bool LoadFileIcon(const std::string& file, int16_t& size);

// TempPic is emptied and shows icon number index (0-based) of a program,
// library or icon file, at size x size pixels where the file holds several
// sizes. False for a missing file or when the file has no such icon.
bool LoadProgramIcon(const std::string& file, int32_t index, int16_t& size);

}  // namespace qz
