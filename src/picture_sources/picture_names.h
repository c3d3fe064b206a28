#pragma once
// LoadPictureByName: every picture a script names (a file, the element or window
// whose picture is wanted, or a pseudo-picture between percent signs such as
// "%ICON%" or "%KATALOG(LOGO)%") is loaded through it into the service window's
// scratch picture box TempPic, where the caller copies it out at once: the next
// load replaces it.
//
// A suffix written inside the closing percent sign, ";x;y;width;height;effect",
// cuts a rectangle (millimetres) out of the picture and applies a picture effect.
// A name that yields no picture takes the image-error road that the script chose
// with its run option B: a report (error 53), a placeholder picture that shows
// the name, or a silent failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The cut-out and effect suffix, lengths already in pixels.
struct PictureCut {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::string effect;
};

struct SplitName {
  std::string name;
  std::optional<PictureCut> cut;
};

// Splits the suffix off a name: the name becomes the text before the first ";"
// followed by "%"; the suffix (the rest without the name's last character) gives
// x, y, width, height (expressions in millimetres) and the trimmed effect text. A
// suffix whose numbers cannot be evaluated gives no cut.
SplitName SplitPictureSuffix(std::string_view name);

// The number of the table row that an upper-cased name matches (1 to 34), or 0
// when no row matches and the name goes to the fallback (elements and files).
int MatchPictureRow(std::string_view upperName);

// backColor -1 gives TempPic a white back colour; keep leaves TempPic's picture
// and colour as they are before the load. True when TempPic holds a picture at
// the end (also the placeholder of image-error mode 1).
bool LoadPictureByName(const std::string& name, int32_t backColor, bool keep);

}  // namespace qz
