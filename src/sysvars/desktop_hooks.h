#pragma once
// What the system variables ask of the desktop. The SYSTEM keys that read or act
// on it (the screen's colours and metrics, the theme, the keyboard, the idle
// time, the compositor, the service window's power broadcasts; the hotkeys and
// the machine keys) and the width of a text in the default font need the
// display, so the windows' part of the system variables fills these hooks at
// start-up (window_sysvars/register_window_sysvars.h). Until it does, such a key
// reads as an unknown one (""), a write takes nothing and each character of a
// text is 8 pixels wide, as without a GUI application.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime.h"

namespace qz {

struct SysVarDesktop {
  // The answer of a SYSTEM key of the desktop; nothing when the key is none of
  // them. An argument that the key cannot use gives "".
  std::function<std::optional<std::string>(std::string_view key, const std::string& argument)>
      readSystemKey =
          [](std::string_view, const std::string&) { return std::optional<std::string>(); };
  // Writes a SYSTEM key of the desktop (id: its parenthesised identifier); false
  // when the key is none of them.
  std::function<bool(const std::string& key, const std::string& id, const std::string& value)>
      writeSystemKey =
          [](const std::string&, const std::string&, const std::string&) { return false; };
  // The width in pixels of a text (Windows-1252) in the program's default font.
  std::function<double(std::string_view ansi)> textWidthPixels = [](std::string_view ansi) {
    return 8.0 * static_cast<double>(ansi.size());
  };
};

inline SysVarDesktop& SysVarDesktopHooks() { return CurrentState<SysVarDesktop>(); }

}  // namespace qz
