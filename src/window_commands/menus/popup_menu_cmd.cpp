// Command 54 step by step: the main parameter's lines become the entries (their
// prefixes read off the front), the options give the popup ID and the place,
// the dialog service shows the menu, and the choice is left for POPUPMENÜ and
// runs its label at once.
#include <QWidget>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/state/sys_state.h"
#include "core/substitution/substitution.h"
#include "core/views/view_registry.h"
#include "display/dialogs/popup_menu.h"
#include "model/script/script_line.h"
#include "picture_sources/picture_objects.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/menus/menu_cmd.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

struct PopupRequest {
  std::string id;
  std::optional<double> x;  // pixels
  std::optional<double> y;
  bool serviceWindow = false;
};

PopupRequest ReadPopupOptions(const clScriptLine& line) {
  PopupRequest request;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) {
    if (name == "I") {
      request.id = SubstVars(value);
    } else if (name == "X") {
      request.x = ConvertUnits(static_cast<float>(CalcExpr(SubstVars(value))), 0, 3, false);
    } else if (name == "Y") {
      request.y = ConvertUnits(static_cast<float>(CalcExpr(SubstVars(value))), 0, 3, true);
    } else if (name == "B") {
      request.serviceWindow = true;
    }
  }
  return request;
}

// The lines of the main parameter: split at CR LF; text after the last line
// break is a line only when it is not empty.
std::vector<std::string_view> PopupLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

// One popup item text: ">" checked, "@" greyed, "!" default, "%name%" a
// picture, in any order; the rest is the caption.
PopupEntry ReadPopupEntry(std::string_view text) {
  PopupEntry entry;
  if (text.empty()) text = "-";
  std::string picture;
  while (!text.empty()) {
    const char first = text.front();
    if (first == '>') {
      entry.checked = true;
    } else if (first == '@') {
      entry.greyed = true;
    } else if (first == '!') {
      entry.isDefault = true;
    } else if (first == '%') {
      const size_t close = text.find('%', 1);
      if (close != std::string_view::npos) {
        picture = std::string(text.substr(0, close + 1));
        text.remove_prefix(close);
      }
    } else {
      break;
    }
    text.remove_prefix(1);
  }
  entry.caption = std::string(text);
  entry.separator = entry.caption.empty() || entry.caption == "-";
  if (entry.separator) {
    PopupEntry separator;
    separator.separator = true;
    return separator;
  }
  if (!picture.empty()) entry.picture = LoadMenuPicture(picture, -1, false).Shown();
  return entry;
}

std::vector<PopupEntry> PopupEntries(std::string_view text) {
  std::vector<PopupEntry> entries;
  for (std::string_view line : PopupLines(text)) entries.push_back(ReadPopupEntry(line));
  // When several entries are the default one, the last wins.
  bool seen = false;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->isDefault && seen) entry->isDefault = false;
    seen = seen || entry->isDefault;
  }
  return entries;
}

// The place of the menu over a script window: a coordinate given is counted from
// the window's client area, one not given follows the mouse.
QPoint PlaceOverWindow(const F_View& view, const PopupRequest& request, QPoint mouse) {
  const UnitMetrics& units = Units();
  const QRectF outer = view.Form().OuterTwips();
  // The client area's offset within the window: the frame and the menu bar.
  const QMargins client = view.Form().FrameMargins();
  QPoint place = mouse;
  if (request.x) {
    const auto left = static_cast<int64_t>(std::lround(outer.x()));
    const auto perPixel = std::max<int64_t>(1, std::lround(units.twipsPerPixelX));
    place.setX(static_cast<int>(left / perPixel + client.left() + std::lround(*request.x)));
  }
  if (request.y) {
    const auto top = static_cast<int64_t>(std::lround(outer.y()));
    const auto perPixel = std::max<int64_t>(1, std::lround(units.twipsPerPixelY));
    place.setY(static_cast<int>(top / perPixel + client.top() + std::lround(*request.y)));
  }
  return place;
}

void RunChoiceLabel(const std::string& id, const std::string& n) {
  int16_t mode = eventmode::kEvent;
  const std::string popup = "PopupMen\xFC";
  if (id.empty()) {
    CallEventLabel(popup + "_" + n, mode, false);
    return;
  }
  if (CallEventLabel(popup + "(" + id + ")_" + n, mode, false)) return;
  CallEventLabel(popup + "_" + id + "_" + n, mode, false);
}

}  // namespace

int PopupMenuCmd(clScriptLine& line) {
  const std::string text = line.GetOption(" ", true);
  const PopupRequest request = ReadPopupOptions(line);
  const std::vector<PopupEntry> entries = PopupEntries(text);
  SysState().PopupMenuChoice = 0;
  const QPoint mouse = Views().CursorPos();
  F_View* current = request.serviceWindow ? nullptr : CurrentScriptWindow();
  std::shared_ptr<F_View> window =
      current && !current->Form().Closed() ? current->shared_from_this() : nullptr;
  int choice = 0;
  if (!window) {
    const QPoint place(request.x ? static_cast<int>(std::lround(*request.x)) : mouse.x(),
                       request.y ? static_cast<int>(std::lround(*request.y)) : mouse.y());
    choice = ShowPopupMenu(request.id, entries, place, nullptr);
  } else {
    QWidget* owner = window->Form().Widget();
    if (owner && owner->isVisible()) owner->activateWindow();
    choice = ShowPopupMenu(request.id, entries, PlaceOverWindow(*window, request, mouse), owner);
  }
  SysState().PopupMenuChoice = choice;
  RunChoiceLabel(request.id, choice ? std::to_string(choice) : std::string());
  return 0;
}

}  // namespace qz
