#include "window_sysvars/windows/foreign_window_category.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/expressions/units.h"
#include "core/state/target_window.h"
#include "core/writers/sysvar_name.h"
#include "display/desktop/window_finder.h"
#include "display/screens/monitors.h"
#include "display/x11/desktop.h"
#include "platform/text/number.h"
#include "window_sysvars/windows/window_frame.h"
#include "window_sysvars/windows/window_style_word.h"
#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr size_t kMaxClassName = 255;
// More windows than any desktop holds: a list walk ends even on a tree that
// changes under it.
constexpr int kMaxListedWindows = 100000;

struct ForeignWindowState {
  std::string searchText;
};

struct WindowRead {
  int64_t window = 0;
  std::string foundTitle;  // what this reference's search found
  bool searched = false;
  bool query = false;
};

bool WindowShown(int64_t window) {
  if (const forms::Form* form = forms::FormByHandle(window)) return form->Visible();
  return TheDesktop().Visible(static_cast<WindowId>(window));
}

std::string Bit(bool on) { return on ? "1" : "0"; }

std::string ReadTitle(const WindowRead& read) {
  return read.searched && !read.query ? read.foundTitle : std::string();
}

std::string ReadClass(const WindowRead& read) {
  if (read.window <= 0) return {};
  std::string name = TheDesktop().ClassName(static_cast<WindowId>(read.window));
  if (name.size() > kMaxClassName) name.resize(kMaxClassName);
  return name;
}

std::string ReadParent(const WindowRead& read) {
  if (!WindowExists(read.window)) return {};
  if (forms::FormByHandle(read.window)) return "0";
  return std::to_string(TheDesktop().Parent(static_cast<WindowId>(read.window)));
}

std::string ReadDepth(const WindowRead&) { return std::to_string(gTargetDepth()); }

std::string ReadPresence(const WindowRead& read) {
  if (!WindowExists(read.window)) return "0";
  return WindowShown(read.window) ? "1" : "-1";
}

std::string ReadNext(const WindowRead&) {
  bool next = true;
  return FindTargetWindow(ForeignWindowSearchText(), next);
}

std::string ReadShown(const WindowRead& read) {
  if (!WindowExists(read.window)) return {};
  return Bit(WindowShown(read.window));
}

std::string ReadDisabled(const WindowRead& read) {
  if (!WindowExists(read.window)) return "1";
  const forms::Form* form = forms::FormByHandle(read.window);
  return Bit(form && form->Widget() && !form->Widget()->isEnabled());
}

std::string StyleText(const WindowRead& read, bool extended) {
  return std::to_string(static_cast<int32_t>(WindowStyleWord(read.window, extended)));
}

std::string ReadStyle(const WindowRead& read) { return StyleText(read, false); }
std::string ReadExStyle(const WindowRead& read) { return StyleText(read, true); }

template <uint32_t kBit>
std::string ReadStyleBit(const WindowRead& read) {
  return Bit((WindowStyleWord(read.window, false) & kBit) != 0);
}

std::string ReadNumber(const WindowRead& read) { return std::to_string(read.window); }

// A length of the outer rectangle in the script's unit, 2 decimals.
template <int kPart>
std::string ReadFramePart(const WindowRead& read) {
  const std::optional<QRect> frame = WindowFrame(read.window);
  if (!frame) return {};
  const std::array<int, 4> pixels = {frame->x(), frame->y(), frame->width(), frame->height()};
  const bool vertical = kPart % 2 == 1;
  const double length =
      ConvertUnits(static_cast<float>(pixels[kPart]), scale::kPixels, DefaultUnit(), vertical);
  return FormatNumber(std::round(length * 100) / 100);
}

std::string ReadTask(const WindowRead& read) {
  return forms::FormByHandle(read.window) ? std::to_string(QCoreApplication::applicationPid())
                                          : "0";
}

std::string ReadProcess(const WindowRead& read) {
  if (forms::FormByHandle(read.window)) return std::to_string(QCoreApplication::applicationPid());
  if (read.window <= 0) return "0";
  const auto window = static_cast<WindowId>(read.window);
  const std::vector<unsigned long> pid = TheDesktop().Property32(window, "_NET_WM_PID", "CARDINAL");
  // A program that does not name its process: the server knows a local one.
  if (pid.empty()) return std::to_string(TheDesktop().ClientProcess(window));
  return std::to_string(pid[0]);
}

std::string ReadMonitor(const WindowRead& read) {
  const std::optional<QRect> frame = WindowFrame(read.window);
  if (!frame) return "0";
  const QPoint centre = frame->center() - VirtualScreenOrigin();
  return std::to_string(MonitorAtPoint(centre.x(), centre.y()) & 0xFF);
}

// The top-level windows, topmost first: the window manager's stacking list,
// else the desktop's own order.
std::vector<WindowId> TopLevelsTopmostFirst() {
  Desktop& desktop = TheDesktop();
  const std::vector<unsigned long> stacking =
      desktop.Property32(kDesktopWindow, "_NET_CLIENT_LIST_STACKING", "WINDOW");
  if (stacking.empty()) return desktop.Children(kDesktopWindow);
  return std::vector<WindowId>(stacking.rbegin(), stacking.rend());
}

void AppendListed(std::string& list, const std::string& title) {
  if (!list.empty()) list += "\r\n";
  list += title;
}

std::string ReadList(const WindowRead& read) {
  std::string list;
  if (!read.searched) {
    Desktop& desktop = TheDesktop();
    for (WindowId window : TopLevelsTopmostFirst()) {
      if (!desktop.Visible(window)) continue;
      const std::string title = desktop.Title(window);
      if (!title.empty()) AppendListed(list, title);
    }
    return list;
  }
  std::string title = read.foundTitle;
  for (int count = 0; !title.empty() && count < kMaxListedWindows; ++count) {
    AppendListed(list, title);
    bool next = true;
    title = FindTargetWindow(std::string(), next);
  }
  return list;
}

struct PropertyRow {
  std::string_view name;
  std::string (*read)(const WindowRead& read);
};

const std::array<PropertyRow, 22> kPropertyRows = {{
    {"TITEL", ReadTitle},
    {"KLASSE", ReadClass},
    {"MUTTERNUMMER", ReadParent},
    {"TIEFE", ReadDepth},
    {"DA", ReadPresence},
    {"NACHFOLGER", ReadNext},
    {"SICHTBAR", ReadShown},
    {"DEAKTIVIERT", ReadDisabled},
    {"FLAGS", ReadStyle},
    {"MAXIMIERUNG", ReadStyleBit<winstyle::kMaximizeBox>},
    {"MINIMIERUNG", ReadStyleBit<winstyle::kMinimizeBox>},
    {"GR\xD6\xDF"
     "ENVER\xC4NDERUNG",
     ReadStyleBit<winstyle::kThickFrame>},
    {"FLAGSX", ReadExStyle},
    {"NUMMER", ReadNumber},
    {"X", ReadFramePart<0>},
    {"Y", ReadFramePart<1>},
    {"BREITE", ReadFramePart<2>},
    {"H\xD6HE", ReadFramePart<3>},
    {"TASKID", ReadTask},
    {"PROZESSID", ReadProcess},
    {"MONITOR", ReadMonitor},
    {"LISTE", ReadList},
}};

}  // namespace

std::string& ForeignWindowSearchText() { return CurrentState<ForeignWindowState>().searchText; }

std::string ForeignSearchText(const std::string& arguments, const std::string& index) {
  return arguments.empty() ? index : arguments;
}

std::string SubstWindowProps(CategoryQuery& query) {
  WindowRead read;
  // The search as written: an exact title is compared with its case.
  std::string reference = query.reference;
  const std::string search = ForeignSearchText(query.args, TakeOuterParens(reference));
  read.searched = !search.empty();
  read.query = query.query;
  if (read.searched) {
    gTargetWnd() = 0;
    ForeignWindowSearchText() = search;
    bool next = false;
    read.foundTitle = FindTargetWindow(search, next);
  }
  read.window = gTargetWnd();
  for (const PropertyRow& row : kPropertyRows) {
    if (query.property == row.name) return row.read(read);
  }
  return {};
}

}  // namespace qz
