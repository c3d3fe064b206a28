#include "window_sysvars/windows/window_style_word.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/x11/desktop.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/style_bits.h"

namespace qz {
namespace {

constexpr unsigned long kMotifAll = 1;  // with other bits: all but those
// The caption is the border and the title bar together; the title bar alone.
constexpr uint32_t kDialogFrame = winstyle::kCaption & ~winstyle::kBorder;

// The frame parts that the Motif decorations and the classic style share.
struct FramePart {
  uint32_t style;
  unsigned long decoration;
  unsigned long function;
};

constexpr FramePart kFrameParts[] = {
    {kDialogFrame, motif::kDecorTitle, 0},
    {winstyle::kBorder, motif::kDecorBorder, 0},
    {winstyle::kThickFrame, motif::kDecorResize, motif::kFuncResize},
    {winstyle::kSysMenu, motif::kDecorMenu, motif::kFuncClose},
    {winstyle::kMinimizeBox, motif::kDecorMinimize, motif::kFuncMinimize},
    {winstyle::kMaximizeBox, motif::kDecorMaximize, motif::kFuncMaximize},
};

constexpr uint32_t kFrameBits = winstyle::kCaption | winstyle::kBorder | winstyle::kThickFrame |
                                winstyle::kSysMenu | winstyle::kMinimizeBox |
                                winstyle::kMaximizeBox;

// Motif's "all" bit turns the other bits into the ones left out.
unsigned long MotifEffective(unsigned long word, unsigned long all) {
  return (word & kMotifAll) != 0 ? all & ~word : word;
}

// The frame the window manager offers: the actions it allows (without a list,
// everything), narrowed by the window's Motif hints.
uint32_t ForeignFrameBits(Desktop& desktop, WindowId window) {
  uint32_t bits = kFrameBits;
  const std::vector<unsigned long> allowed =
      desktop.Property32(window, "_NET_WM_ALLOWED_ACTIONS", "ATOM");
  if (!allowed.empty()) {
    const auto allows = [&](const char* action) {
      const unsigned long atom = desktop.AtomNumber(action);
      return atom != 0 && std::find(allowed.begin(), allowed.end(), atom) != allowed.end();
    };
    if (!allows("_NET_WM_ACTION_RESIZE")) bits &= ~winstyle::kThickFrame;
    if (!allows("_NET_WM_ACTION_MINIMIZE")) bits &= ~winstyle::kMinimizeBox;
    if (!allows("_NET_WM_ACTION_MAXIMIZE_HORZ")) bits &= ~winstyle::kMaximizeBox;
    if (!allows("_NET_WM_ACTION_CLOSE")) bits &= ~winstyle::kSysMenu;
  }
  const std::vector<unsigned long> hints =
      desktop.Property32(window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  if (hints.size() < 3) return bits;
  const unsigned long functions = MotifEffective(hints[1], 0x3E);
  const unsigned long decorations = MotifEffective(hints[2], 0x7E);
  for (const FramePart& part : kFrameParts) {
    if ((hints[0] & motif::kDecorationsSet) != 0 && (decorations & part.decoration) == 0) {
      bits &= ~part.style;
    }
    if ((hints[0] & motif::kFunctionsSet) != 0 && part.function != 0 &&
        (functions & part.function) == 0) {
      bits &= ~part.style;
    }
  }
  return bits;
}

uint32_t ForeignStyle(Desktop& desktop, WindowId window) {
  if (!desktop.Exists(window)) return 0;
  uint32_t word = ForeignFrameBits(desktop, window);
  const bool minimized = desktop.HasState(window, DesktopState::kHidden);
  if (desktop.Visible(window) && !minimized) word |= winstyle::kVisible;
  if (minimized) word |= winstyle::kMinimize;
  if (desktop.HasState(window, DesktopState::kMaximized)) word |= winstyle::kMaximize;
  return word;
}

uint32_t ForeignExStyle(Desktop& desktop, WindowId window) {
  if (!desktop.Exists(window)) return 0;
  return desktop.HasState(window, DesktopState::kAbove) ? winstyle::kExTopmost : 0;
}

// The frame of the new word as Motif hints: the window manager draws the parts
// and offers the functions that the word holds; moving stays allowed.
MotifHints FrameHints(uint32_t word) {
  MotifHints hints{motif::kFunctionsSet | motif::kDecorationsSet, motif::kFuncMove, 0};
  for (const FramePart& part : kFrameParts) {
    if ((word & part.style) != part.style) continue;
    hints.decorations |= part.decoration;
    hints.functions |= part.function;
  }
  return hints;
}

void ApplyForeignStyle(Desktop& desktop, WindowId window, uint32_t old, uint32_t word) {
  const uint32_t changed = old ^ word;
  if ((changed & kFrameBits) != 0) desktop.SetMotifHints(window, FrameHints(word));
  if ((changed & winstyle::kMaximize) != 0) {
    desktop.SetState(window, DesktopState::kMaximized, (word & winstyle::kMaximize) != 0);
  }
  if ((changed & winstyle::kMinimize) != 0) {
    if ((word & winstyle::kMinimize) != 0) {
      desktop.Iconify(window);
    } else {
      desktop.Activate(window);
    }
  }
}

}  // namespace

uint32_t WindowStyleWord(int64_t window, bool extended) {
  if (forms::FormByHandle(window)) return forms::WindowStyleBits(window, extended);
  if (window <= 0) return 0;
  Desktop& desktop = TheDesktop();
  const auto id = static_cast<WindowId>(window);
  return extended ? ForeignExStyle(desktop, id) : ForeignStyle(desktop, id);
}

void ChangeWindowStyle(int64_t window, int32_t bits, bool extended) {
  if (forms::FormByHandle(window)) {
    forms::SetWindowStyleBits(window, bits, 0, extended);
    return;
  }
  if (window <= 0) return;
  Desktop& desktop = TheDesktop();
  const auto id = static_cast<WindowId>(window);
  if (!desktop.Exists(id)) return;
  const uint32_t old = WindowStyleWord(window, extended);
  const uint32_t word = forms::CombineStyleBits(old, bits, 0);
  if (!extended) {
    ApplyForeignStyle(desktop, id, old, word);
    return;
  }
  if (((old ^ word) & winstyle::kExTopmost) != 0) {
    desktop.SetState(id, DesktopState::kAbove, (word & winstyle::kExTopmost) != 0);
  }
}

}  // namespace qz
