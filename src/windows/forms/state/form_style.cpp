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

int BorderStyleOf(uint32_t style, uint32_t exStyle) {
  if ((style & (style::kCaption | style::kThickFrame)) == 0) return 0;
  const bool sizable = UserResizable(style);
  if (exStyle & style::kExToolWindow) return sizable ? 5 : 4;
  if (sizable) return 2;
  return exStyle & style::kExDlgModalFrame ? 3 : 1;
}

void ApplyBorderStyle(int borderStyle, uint32_t& style, uint32_t& exStyle) {
  style &= ~(style::kCaption | style::kThickFrame);
  exStyle &= ~(style::kExToolWindow | style::kExDlgModalFrame);
  if (borderStyle == 0) return;
  style |= style::kCaption;
  if (borderStyle == 2 || borderStyle == 5) style |= style::kThickFrame;
  if (borderStyle >= 4) exStyle |= style::kExToolWindow;
  if (borderStyle == 3) {
    exStyle |= style::kExDlgModalFrame;
    style &= ~(style::kMinimizeBox | style::kMaximizeBox);
  }
}

}  // namespace qz::forms
