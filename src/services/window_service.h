#pragma once
// What the run time asks of the script windows and the service window: closing
// and loading windows, the service window's scratch picture and scale, the input
// box, the foreign-window search, balloons, tray icons and the DDE texts. The
// window subsystem fills the entries at start-up; until then each answers
// neutrally (nothing done, an empty text, 0), and tests replace single entries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime.h"
#include "services/shared_picture.h"

namespace qz {

struct WindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const WindowRect&) const = default;
};

// A window's outer rectangle (screen coordinates) and the size of its client area.
struct WindowGeometry {
  WindowRect window;
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
};

// The answer of the windows to a window value of the substitution: a value (also
// an empty one), none (the single keywords and the variables try the name next),
// or the name handed on to the plug-ins, extensions and script objects without
// its leading ".".
struct WindowValue {
  enum class Kind { kNone, kValue, kPassOn };
  Kind kind = Kind::kNone;
  std::string text;
};

struct WindowService {
  std::function<void()> CloseAllViews = [] {};
  std::function<void()> UnloadStatusWindow = [] {};
  // The status window, shown not modal with its main text; its status line; the
  // value of its percent bar, which DrawProgress sets: value of maximum, as a
  // segmented bar (gradient 0) or a gradient, in a colour (red + 256 * green +
  // 65536 * blue). Nothing is shown until the window subsystem fills them.
  std::function<void(const std::string& text)> ShowStatusWindow = [](const std::string&) {};
  std::function<void(const std::string& text)> SetStatusLine = [](const std::string&) {};
  std::function<int16_t()> StatusProgress = [] { return int16_t{0}; };
  std::function<void(int16_t value, int16_t gradient, double maximum, int32_t colour)>
      DrawProgress = [](int16_t, int16_t, double, int32_t) {};
  std::function<void()> LoadServiceWindow = [] {};
  std::function<void()> UnloadServiceWindow = [] {};
  std::function<void()> ClearServicePicture = [] {};
  // The picture in the service window's scratch picture box: read, and replace.
  std::function<SharedPicture()> ServicePicture = [] { return SharedPicture(); };
  std::function<void(const SharedPicture& picture)> SetServicePicture = [](const SharedPicture&) {};
  // Empties the drag-and-drop record that window events fill.
  std::function<void()> ResetDragDrop = [] {};
  // The modal input box (flags: 1 cancel gives "~~", 2 empty allowed, 4 function
  // keys, 16 password); Default is updated in place.
  std::function<void(std::string& value, const std::string& prompt, const std::string& title,
                     int16_t flags)>
      InputDialog = [](std::string&, const std::string&, const std::string&, int16_t) {};
  // Title of the foreign window found ("" when none); next continues the search.
  std::function<std::string(const std::string& pattern, bool& next)> FindTargetWindow =
      [](const std::string&, bool&) { return std::string(); };
  std::function<void()> RemoveAllBalloons = [] {};
  std::function<void()> RemoveAllTrayIcons = [] {};
  // Horizontal/vertical scale conversion of the service window (value, from, to).
  std::function<double(double value, int fromMode, int toMode)> ScaleX = [](double value, int,
                                                                            int) { return value; };
  std::function<double(double value, int fromMode, int toMode)> ScaleY = [](double value, int,
                                                                            int) { return value; };
  std::function<std::string()> LastDdeText = [] { return std::string(); };
  std::function<std::string()> DdeTopicName = [] { return std::string(); };
  // A value of the current script window or of an element on it, for a reference
  // name that begins with "." (".TITEL", ".ELEMENT(OK).TEXT", upper-cased), with
  // the reference's argument text as written and upper-cased.
  std::function<WindowValue(const std::string& name, const std::string& args,
                            const std::string& upperArgs, bool query)>
      ReadWindowValue = [](const std::string&, const std::string&, const std::string&, bool) {
        return WindowValue();
      };
  // The outer rectangle (screen coordinates) and the client size of a window by
  // its handle; nothing when the window is not known.
  std::function<std::optional<WindowGeometry>(int64_t window)> GetWindowGeometry = [](int64_t) {
    return std::optional<WindowGeometry>();
  };
};

inline WindowService& Windows() { return CurrentState<WindowService>(); }

}  // namespace qz
