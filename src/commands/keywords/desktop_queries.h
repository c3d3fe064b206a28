#pragma once
// What the desktop keywords ask of the display: the active window, the caret,
// the clipboard's text and the screen fonts. The display part fills the queries
// once at start; until then no window is active, there is no caret, the
// clipboard holds no text and there is no screen font.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace qz {

struct DesktopQueries {
  // The native handle of this program's active window; 0 for none.
  std::function<int64_t()> activeWindow = [] { return int64_t{0}; };
  // The caret of the focused text field, in pixels of that field; empty without one.
  std::function<QRect()> caret = [] { return QRect(); };
  std::function<bool()> clipboardHasText = [] { return false; };
  std::function<QString()> clipboardText = [] { return QString(); };
  // The families of the fonts installed for the screen.
  std::function<QStringList()> screenFonts = [] { return QStringList(); };
};

// The process's queries (one display serves every runtime).
DesktopQueries& TheDesktopQueries();

}  // namespace qz
