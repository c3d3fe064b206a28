#include "platform/system_colors.h"

#include <array>
#include <utility>

namespace qz {
namespace {

struct ClassicColour {
  uint8_t red, green, blue;
};

// By element index: scroll bar, desktop, active caption, inactive caption, menu,
// window, window frame, menu text, window text, caption text, active border,
// inactive border, application workspace, highlight, highlighted text, button
// face, button shadow, grey text, button text, inactive caption text, button
// highlight, 3D dark shadow, 3D light, tooltip text, tooltip background, (unused),
// hot-tracking, the two caption gradients, menu highlight, menu bar.
constexpr std::array<ClassicColour, kSystemColorCount> kClassicScheme = {{
    {192, 192, 192}, {0, 128, 128},   {0, 0, 128},     {128, 128, 128}, {192, 192, 192},
    {255, 255, 255}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {255, 255, 255},
    {192, 192, 192}, {192, 192, 192}, {128, 128, 128}, {0, 0, 128},     {255, 255, 255},
    {192, 192, 192}, {128, 128, 128}, {128, 128, 128}, {0, 0, 0},       {192, 192, 192},
    {255, 255, 255}, {0, 0, 0},       {192, 192, 192}, {0, 0, 0},       {255, 255, 225},
    {0, 0, 0},       {0, 0, 128},     {166, 202, 240}, {192, 192, 192}, {0, 0, 128},
    {192, 192, 192},
}};

DesktopColorProvider& Provider() {
  static DesktopColorProvider provider;
  return provider;
}

}  // namespace

int32_t GetSysColor(int index) {
  if (index < 0 || index >= kSystemColorCount) return 0;
  if (const DesktopColorProvider& provider = Provider()) {
    if (const std::optional<int32_t> colour = provider(index)) return *colour;
  }
  const ClassicColour& classic = kClassicScheme[static_cast<size_t>(index)];
  return classic.red + 256 * classic.green + 65536 * classic.blue;
}

DesktopColorProvider SetDesktopColorProvider(DesktopColorProvider provider) {
  return std::exchange(Provider(), std::move(provider));
}

}  // namespace qz
