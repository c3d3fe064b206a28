#include "windows/menus/view_menus.h"

#include <QTimer>
#include <algorithm>

#include "platform/text/text.h"
#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"
#include "windows/forms/form_messages.h"
#include "windows/forms/handles.h"
#include "windows/menus/menu_flags.h"
#include "windows/view/menu_id_base.h"

namespace qz {

void ViewMenus::Reset() {
  menuNames_.clear();
  submenus_.clear();
  items_.clear();
  itemsById_.clear();
}

int ViewMenus::MenuNumber(const std::string& name) const {
  const auto found = std::find(menuNames_.begin(), menuNames_.end(), name);
  return found == menuNames_.end() ? 0 : static_cast<int>(found - menuNames_.begin()) + 1;
}

int ViewMenus::SubmenuIndex(const std::string& id) const {
  for (size_t index = 0; index < submenus_.size(); ++index) {
    if (submenus_[index].id == id) return static_cast<int>(index) + 1;
  }
  return 0;
}

QMenu* ViewMenus::SubmenuAt(int index) const {
  if (index < 1 || static_cast<size_t>(index) > submenus_.size()) return nullptr;
  return submenus_[index - 1].menu;
}

int ViewMenus::FindItem(const std::string& id, int menu, bool anyMenu) const {
  const auto found = itemsById_.find(id);
  if (found == itemsById_.end()) return 0;
  for (int item : found->second) {
    if (anyMenu || items_[item - 1].menu == menu) return item;
  }
  return 0;
}

void ViewMenus::AddItem(int item, const std::string& id, int menu, const std::string& caption) {
  if (item < 1) return;
  if (items_.size() < static_cast<size_t>(item)) items_.resize(item);
  items_[item - 1] = {id, menu, caption, nullptr};
  itemsById_[id].push_back(item);
}

const ViewMenus::Item* ViewMenus::ItemAt(int item) const {
  if (item < 1 || static_cast<size_t>(item) > items_.size()) return nullptr;
  return &items_[item - 1];
}

int ViewMenus::ItemMenu(int item) const {
  const Item* held = ItemAt(item);
  return held ? held->menu : 0;
}

const std::string& ViewMenus::ItemCaption(int item) const {
  static const std::string kNone;
  const Item* held = ItemAt(item);
  return held ? held->caption : kNone;
}

void ViewMenus::SetItemCaption(int item, const std::string& caption) {
  if (ItemAt(item)) items_[item - 1].caption = caption;
}

int ViewMenus::ItemByKey(const std::string& key) const {
  for (size_t index = 0; index < items_.size(); ++index) {
    if (EqualsNoCase(items_[index].id, key)) return static_cast<int>(index) + 1;
  }
  return 0;
}

void ViewMenus::RenameMenuItem(const std::string& oldCaption, const std::string& newCaption) {
  for (Item& item : items_) {
    if (EqualsNoCase(item.caption, oldCaption)) {
      item.caption = newCaption;
      return;
    }
  }
}

QAction* ViewMenus::EntryOf(int item) const {
  const Item* held = ItemAt(item);
  return held ? held->entry.data() : nullptr;
}

void ViewMenus::SetEntry(int item, QAction* entry) {
  if (ItemAt(item)) items_[item - 1].entry = entry;
}

int64_t MenuItemIdentifier(int item) { return item + MenuIds().gMenuIdBase() + 3; }

QAction* AddItemEntry(forms::Form& form, QMenu& menu, int item, const std::string& caption) {
  QAction* entry = menu.addAction(AnsiToQString(caption));
  const forms::Control* control = form.Find(forms::ControlKind::kMenuItem, item);
  const int64_t controlHandle = control ? control->Handle() : 0;
  QObject::connect(entry, &QAction::hovered, entry, [controlHandle, item] {
    if (forms::Control* touched = forms::ControlByHandle(controlHandle)) {
      touched->Owner().Send(forms::msg::kMenuSelect, MenuItemIdentifier(item));
    }
  });
  QObject::connect(entry, &QAction::triggered, entry, [entry, controlHandle] {
    KeepCheckMark(*entry);
    // The click runs its labels once the menu has closed, as a chosen command
    // arrives after the menu is gone.
    QTimer::singleShot(0, [controlHandle] {
      if (forms::Control* chosen = forms::ControlByHandle(controlHandle)) {
        chosen->Owner().Events().OnMenuClick(*chosen);
      }
    });
  });
  return entry;
}

}  // namespace qz
