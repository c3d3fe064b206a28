#include "display/colors/desktop_colors.h"

#include <QApplication>
#include <QPalette>
#include <array>

#include "platform/app/display_gate.h"
#include "platform/system_colors.h"

namespace qz {
namespace {

struct PaletteSource {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr PaletteSource Active(QPalette::ColorRole role) { return {QPalette::Active, role}; }

// By element index, in the order of the classic scheme (platform/system_colors.cpp);
// the elements without a role keep their classic colour.
const std::array<std::optional<PaletteSource>, kSystemColorCount> kPaletteRoles = {{
    {},
    {},
    {},
    {},
    Active(QPalette::Window),
    Active(QPalette::Base),
    {},
    Active(QPalette::WindowText),
    Active(QPalette::Text),
    {},
    {},
    {},
    {},
    Active(QPalette::Highlight),
    Active(QPalette::HighlightedText),
    Active(QPalette::Button),
    Active(QPalette::Dark),
    PaletteSource{QPalette::Disabled, QPalette::Text},
    Active(QPalette::ButtonText),
    {},
    Active(QPalette::Light),
    Active(QPalette::Shadow),
    Active(QPalette::Midlight),
    Active(QPalette::ToolTipText),
    Active(QPalette::ToolTipBase),
    {},
    Active(QPalette::Link),
    {},
    {},
    Active(QPalette::Highlight),
    Active(QPalette::Window),
}};

}  // namespace

std::optional<int32_t> DesktopPaletteColor(int index) {
  if (index < 0 || index >= kSystemColorCount) return std::nullopt;
  const std::optional<PaletteSource>& source = kPaletteRoles[static_cast<size_t>(index)];
  // The palette is the display's: only a colour it gives starts the display.
  if (!source || !NeedDisplay()) return std::nullopt;
  const QColor colour = QApplication::palette().color(source->group, source->role);
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

void InstallDesktopColors() { SetDesktopColorProvider(DesktopPaletteColor); }

}  // namespace qz
