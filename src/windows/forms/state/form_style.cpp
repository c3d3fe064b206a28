#include "windows/forms/state/form_style.h"

namespace qz::forms {

// The topmost bit is no window flag: it goes to the window manager as a state
// (Form::ApplyWindowStates), since new flags would re-create the window.
Qt::WindowFlags WindowFlagsOf(uint32_t style, uint32_t exStyle) {
  Qt::WindowFlags flags = exStyle & style::kExToolWindow ? Qt::Tool : Qt::Window;
  if (!HasBorder(style)) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint;
  if ((style & style::kCaption) == style::kCaption) flags |= Qt::WindowTitleHint;
  if (style & style::kSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & style::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (style & style::kMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

bool UserResizable(uint32_t style) { return (style & style::kThickFrame) != 0; }

bool HasBorder(uint32_t style) {
  return (style & (style::kBorder | style::kDlgFrame | style::kThickFrame)) != 0;
}

}  // namespace qz::forms
