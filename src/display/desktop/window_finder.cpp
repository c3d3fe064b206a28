#include "display/desktop/window_finder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/run/lifecycle.h"
#include "core/state/target_window.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "services/window_service.h"

namespace qz {
namespace {

// Deeper nesting than any toolkit makes is not followed: a hostile tree cannot
// exhaust the stack.
constexpr int kMaxTitleSearchDepth = 64;

// The foreground window's title is read as the classic helper read it.
constexpr size_t kMaxForegroundTitle = 99;

struct TitleSearch {
  int depth = 0;  // the level being searched, 1 = the top-level windows
};

TitleSearch& TitleSearchState() { return CurrentState<TitleSearch>(); }

// A length in the script's unit at a screen pixel, as the script's twips are
// measured on the screen.
int FinderScreenPixel(const std::string& value, bool vertical) {
  const double mm =
      ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
  const double twipsPerPixel = vertical ? Units().twipsPerPixelY : Units().twipsPerPixelX;
  const double pixels = mm * kTwipsPerMm / twipsPerPixel;
  if (!std::isfinite(pixels)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, -1.0e6, 1.0e6)));
}

std::string TakeFoundWindow(WindowId window) {
  gTargetWnd() = static_cast<int64_t>(window);
  return window != 0 ? GetWindowTitle(gTargetWnd()) : std::string();
}

// The first top-level window for which the test holds.
template <class Test>
WindowId FirstTopLevelWhere(Test test) {
  for (WindowId window : TheDesktop().Children(kDesktopWindow)) {
    if (test(window)) return window;
  }
  return 0;
}

// "x;y" as a screen point; nothing without the y.
std::optional<QPoint> FinderScreenPoint(const std::string& value) {
  const size_t semicolon = value.find(';');
  if (semicolon == std::string::npos || semicolon + 1 == value.size()) return std::nullopt;
  return QPoint(FinderScreenPixel(value.substr(0, semicolon), false),
                FinderScreenPixel(value.substr(semicolon + 1), true));
}

std::string FindByClass(const std::string& value) {
  const std::string upper = UpperAnsi(value);
  return TakeFoundWindow(FirstTopLevelWhere(
      [&upper](WindowId window) { return UpperAnsi(TheDesktop().ClassName(window)) == upper; }));
}

// The "#" forms; nothing when the text is none of them (it is then a title
// pattern as a whole). One window answers a "#" form: it has no next one, so a
// window loop over it ends after its first pass.
std::optional<std::string> FindByKey(const std::string& search, bool next) {
  const size_t equals = search.find('=');
  if (equals == std::string::npos || equals + 1 == search.size()) return std::nullopt;
  const std::string key = UpperAnsi(search.substr(1, equals - 1));
  const std::string value = search.substr(equals + 1);
  if (key == "NUMMER") {
    const int32_t handle = RoundToInt32(CalcExpr(value)).value_or(0);
    if (handle <= 0) return std::nullopt;
    return next ? std::string() : TakeFoundWindow(static_cast<WindowId>(handle));
  }
  if (key == "POSITION") {
    const std::optional<QPoint> point = FinderScreenPoint(value);
    if (!point) return std::nullopt;
    return next ? std::string() : TakeFoundWindow(TheDesktop().WindowAt(*point));
  }
  if (key == "KLASSE") return next ? std::string() : FindByClass(value);
  return std::nullopt;
}

}  // namespace

std::string GetWindowTitle(int64_t window) {
  if (window <= 0) return {};
  return TheDesktop().Title(static_cast<WindowId>(window));
}

std::string FindChildWindowByTitle(WindowId parent, std::string& pattern, bool& next) {
  TitleSearch& search = TitleSearchState();
  if (search.depth >= kMaxTitleSearchDepth) return {};
  ++search.depth;
  Desktop& desktop = TheDesktop();
  for (WindowId child : desktop.Children(parent)) {
    if (desktop.Visible(child)) {
      if (next) {
        if (static_cast<int64_t>(child) == gTargetWnd()) {
          next = false;
          if (pattern.empty()) pattern = "*";
        }
      } else {
        std::string title = desktop.Title(child);
        if (!title.empty() && LikeMatch(UpperAnsi(title), pattern)) {
          gTargetWnd() = static_cast<int64_t>(child);
          gTargetDepth() = search.depth;
          --search.depth;
          return title;
        }
      }
    }
    std::string found = FindChildWindowByTitle(child, pattern, next);
    if (!found.empty()) {
      --search.depth;
      return found;
    }
  }
  --search.depth;
  return {};
}

std::string FindTargetWindow(const std::string& givenSearch, bool& next) {
  const std::string search = givenSearch.empty() && !next ? std::string("*") : givenSearch;
  if (!search.empty() && search[0] == '#') {
    if (std::optional<std::string> title = FindByKey(search, next)) return *title;
  }
  const bool findNext = next;
  TitleSearchState().depth = 0;
  gTargetDepth() = 0;
  std::string pattern = UpperAnsi(search);
  std::string result = FindChildWindowByTitle(kDesktopWindow, pattern, next);
  if (findNext || gTargetWnd() != 0) return result;
  if (!search.empty()) {
    Desktop& desktop = TheDesktop();
    const WindowId titled =
        FirstTopLevelWhere([&](WindowId window) { return desktop.Title(window) == search; });
    if (titled != 0) return TakeFoundWindow(titled);
    const std::string upper = UpperAnsi(search);
    gTargetWnd() = static_cast<int64_t>(FirstTopLevelWhere([&](WindowId window) {
      return desktop.Title(window).empty() && UpperAnsi(desktop.ClassName(window)) == upper;
    }));
  }
  return gTargetWnd() != 0 ? GetWindowTitle(gTargetWnd()) : result;
}

void RegisterWindowFinder() {
  Windows().FindTargetWindow = FindTargetWindow;
  System().GetForegroundWindow = [] { return static_cast<int64_t>(TheDesktop().ActiveWindow()); };
  System().GetForegroundTitle = [] {
    std::string title = GetWindowTitle(static_cast<int64_t>(TheDesktop().ActiveWindow()));
    if (title.size() > kMaxForegroundTitle) title.resize(kMaxForegroundTitle);
    return title;
  };
  Lifecycle().onPrepareRun.push_back([] { gTargetWnd() = 0; });
}

}  // namespace qz
