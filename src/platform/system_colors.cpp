#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace qz {
namespace {

struct PaletteSource {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

struct DisplayElement {
  uint8_t red, green, blue;              // the classic scheme
  std::optional<PaletteSource> palette;  // the desktop's role for it, if any
};

constexpr PaletteSource Active(QPalette::ColorRole role) { return {QPalette::Active, role}; }

// By element index: scroll bar, desktop, active caption, inactive caption, menu,
// window, window frame, menu text, window text, caption text, active border,
// inactive border, application workspace, highlight, highlighted text, button
// face, button shadow, grey text, button text, inactive caption text, button
// highlight, 3D dark shadow, 3D light, tooltip text, tooltip background, (unused),
// hot-tracking, the two caption gradients, menu highlight, menu bar.
const std::array<DisplayElement, 31> kElements = {{
    {192, 192, 192, {}},
    {0, 128, 128, {}},
    {0, 0, 128, {}},
    {128, 128, 128, {}},
    {192, 192, 192, Active(QPalette::Window)},
    {255, 255, 255, Active(QPalette::Base)},
    {0, 0, 0, {}},
    {0, 0, 0, Active(QPalette::WindowText)},
    {0, 0, 0, Active(QPalette::Text)},
    {255, 255, 255, {}},
    {192, 192, 192, {}},
    {192, 192, 192, {}},
    {128, 128, 128, {}},
    {0, 0, 128, Active(QPalette::Highlight)},
    {255, 255, 255, Active(QPalette::HighlightedText)},
    {192, 192, 192, Active(QPalette::Button)},
    {128, 128, 128, Active(QPalette::Dark)},
    {128, 128, 128, PaletteSource{QPalette::Disabled, QPalette::Text}},
    {0, 0, 0, Active(QPalette::ButtonText)},
    {192, 192, 192, {}},
    {255, 255, 255, Active(QPalette::Light)},
    {0, 0, 0, Active(QPalette::Shadow)},
    {192, 192, 192, Active(QPalette::Midlight)},
    {0, 0, 0, Active(QPalette::ToolTipText)},
    {255, 255, 225, Active(QPalette::ToolTipBase)},
    {0, 0, 0, {}},
    {0, 0, 128, Active(QPalette::Link)},
    {166, 202, 240, {}},
    {192, 192, 192, {}},
    {0, 0, 128, Active(QPalette::Highlight)},
    {192, 192, 192, Active(QPalette::Window)},
}};

int32_t ColourNumber(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

}  // namespace

int32_t GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(kElements.size())) return 0;
  const DisplayElement& element = kElements[static_cast<size_t>(index)];
  if (element.palette && qGuiApp) {
    const QColor colour =
        QApplication::palette().color(element.palette->group, element.palette->role);
    return ColourNumber(colour.red(), colour.green(), colour.blue());
  }
  return ColourNumber(element.red, element.green, element.blue);
}

}  // namespace qz
