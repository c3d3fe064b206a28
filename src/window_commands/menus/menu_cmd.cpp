// Command 50 step by step: the target window is chosen; the line's options are
// read; the menu it names is found by number, by name or as a submenu; the item
// is matched by its ID or created; then its bar entry takes the caption, the
// check and grey marks and the picture.
#include "window_commands/menus/menu_cmd.h"

#include <QMenuBar>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/substitution/substitution.h"
#include "core/views/view_selection.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "window_commands/menus/menu_entries.h"
#include "window_commands/menus/menu_pictures.h"
#include "windows/menus/menu_flags.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The classic item controls were numbered in 16 bits.
constexpr int kMostMenuItems = 32767;

struct MenuLine {
  std::string menu;     // main parameter
  std::string caption;  // "®"
  std::string id;       // "¯"
  bool checked = false;
  bool greyed = false;
  bool submenu = false;
  std::optional<std::string> picture;
};

MenuLine ReadMenuLine(const clScriptLine& line) {
  MenuLine read;
  read.menu = line.GetOption(" ", true);
  read.caption = line.GetOption("\xAE", true);
  read.id = line.GetOption("\xAF", true);
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) {
    if (name == "C") {
      read.checked = CalcExpr(SubstVars(value)) != 0;
    } else if (name == "D") {
      read.greyed = CalcExpr(SubstVars(value)) != 0;
    } else if (name == "S") {
      read.submenu = true;
    } else if (name == "I") {
      read.picture = SubstVars(value);
    }
  }
  if (read.caption == "-") read.caption.clear();
  return read;
}

// The menu a line names: top-level menu m, or submenu k of the table (m = 0).
struct MenuTarget {
  int m = 0;
  int k = 0;
};

MenuTarget FindTarget(const ViewMenus& menus, const std::string& menu) {
  MenuTarget target;
  if (menu.empty()) return target;
  const int count = menus.MenuCount();
  const double number = StrToNumber(menu);
  if (number > 0 && menu.size() <= 2) {
    // A number past the next free menu makes the next free one, so that the
    // menu numbers of the state and the places on the bar stay the same.
    target.m = std::min(static_cast<int>(number), count + 1);
    return target;
  }
  target.m = menus.MenuNumber(menu);
  if (target.m > 0) return target;
  target.m = count + 1;
  target.k = menus.SubmenuIndex(menu);
  if (target.k > 0) target.m = 0;
  return target;
}

// A script's menus show each separator where it stands, also at the end of a
// menu and one after another, as the script made them.
void ShowEverySeparator(QMenu& menu) { menu.setSeparatorsCollapsible(false); }

QMenu* TargetMenu(const ViewMenus& menus, QMenuBar& bar, int m, int k) {
  return k > 0 ? menus.SubmenuAt(k) : TopLevelMenu(bar, m);
}

// A new top-level menu m (at bar place m - 1) captioned with the main parameter.
QMenu* AddTopLevelMenu(ViewMenus& menus, QMenuBar& bar, int m, const std::string& caption) {
  auto* menu = new QMenu(AnsiToQString(caption), &bar);
  ShowEverySeparator(*menu);
  const QList<QAction*> places = bar.actions();
  QAction* before = m - 1 < places.size() ? places[m - 1] : nullptr;
  bar.insertMenu(before, menu);
  menus.AddMenuName(caption);
  return menu;
}

// Loads the next item control and gives it its entry; 0 when none can be loaded.
int CreateItem(F_View& view, QMenuBar& bar, MenuLine& line, MenuTarget target) {
  forms::Form& form = view.Form();
  ViewMenus& menus = view.Menus;
  if (form.MaxIndex(forms::ControlKind::kMenuItem) >= kMostMenuItems) return 0;
  forms::Control* control = form.Load(forms::ControlKind::kMenuItem);
  if (!control) return 0;
  const int item = control->Index();
  if (line.id.empty()) line.id = std::to_string(item);
  control->SetTag(line.id + "|" + std::to_string(target.m));
  menus.AddItem(item, line.id, target.m, line.caption);
  QMenu* menu = target.m > menus.MenuCount() ? AddTopLevelMenu(menus, bar, target.m, line.menu)
                                             : TargetMenu(menus, bar, target.m, target.k);
  if (!menu) return item;
  if (line.submenu) {
    QMenu* submenu = menu->addMenu(AnsiToQString(line.caption));
    ShowEverySeparator(*submenu);
    menus.AddSubmenu(line.id, submenu);
  } else {
    menus.SetEntry(item, AddItemEntry(form, *menu, item, line.caption));
  }
  return item;
}

// The entry of an item as the target menu reaches it by the item's identifier:
// nullptr when the menu does not hold it, or when it became a separator (which
// keeps no identifier).
QAction* ReachableEntry(const ViewMenus& menus, QMenu* target, int item) {
  QAction* entry = menus.EntryOf(item);
  if (!entry || !target || entry->isSeparator() || !MenuHolds(*target, *entry)) return nullptr;
  return entry;
}

void UpdateEntry(F_View& view, QAction& entry, const MenuLine& line) {
  MenuEntryState wanted;
  if (line.caption.empty()) {
    wanted.type = menuflag::kSeparator;
  } else {
    wanted.caption = line.caption;
    if (line.checked) wanted.state |= menuflag::kChecked;
    if (line.greyed) wanted.state |= menuflag::kGrayed;
  }
  WriteMenuEntry(entry, wanted);
  if (!line.picture || entry.isSeparator()) return;
  SetEntryPicture(entry, *line.picture == "-" ? QImage() : MenuPicture(view, *line.picture));
}

// The window that option "7" names becomes current; false (reported) when there
// is none.
bool SelectMenuWindow(const clScriptLine& line) {
  const std::string target = line.GetOption("7");
  if (target.empty() || SelectView(target, false)) return true;
  ReportScriptError("Zielfenster '" + target + "' nicht gefunden!", "Men\xFC");
  return false;
}

}  // namespace

void MakeMenu(const clScriptLine& line, F_View& view) {
  forms::Form& form = view.Form();
  ViewMenus& menus = view.Menus;
  MenuLine read = ReadMenuLine(line);
  if (!form.MenuBar()) menus.Reset();
  QMenuBar* bar = form.EnsureMenuBar();
  if (!bar) return;
  MenuTarget target = FindTarget(menus, read.menu);
  int item = menus.FindItem(read.id, target.m, read.menu.empty());
  if (item == 0) {
    item = CreateItem(view, *bar, read, target);
    if (item == 0) return;
  } else {
    const int own = menus.ItemMenu(item);
    if (target.m > menus.MenuCount() || target.m < 1) target.m = std::max(own, 1);
    if (read.caption.empty()) {
      read.caption = menus.ItemCaption(item);
    } else {
      menus.SetItemCaption(item, read.caption);
    }
  }
  if (QAction* entry = ReachableEntry(menus, TargetMenu(menus, *bar, target.m, target.k), item)) {
    UpdateEntry(view, *entry, read);
  }
  form.FitMenuBar();
}

int MenuCmd(clScriptLine& line) {
  if (!SelectMenuWindow(line)) return 0;
  F_View* current = CurrentScriptWindow();
  if (!current || current->Form().Closed()) return 0;
  const std::shared_ptr<F_View> window = current->shared_from_this();
  MakeMenu(line, *window);
  return 0;
}

}  // namespace qz
