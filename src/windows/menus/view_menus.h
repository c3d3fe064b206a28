#pragma once
// The menu state of one script window: its top-level menus by number and name,
// the submenus by the item ID that opens them, and for each menu-item control
// (M_Item 1, 2, ...) its item ID, caption and the bar entry that belongs to it.
// The classic window found an item control again from the command identifier of
// the chosen entry; here each entry is wired to its control directly: choosing
// it reaches the window's menu click of the control, touching it (mouse or
// keyboard) sends the menu-select message with the item's identifier.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "windows/menus/image_cache.h"

namespace qz {

namespace forms {
class Control;
class Form;
}  // namespace forms

class ViewMenus {
 public:
  struct Submenu {
    std::string id;
    QPointer<QMenu> menu;
  };

  // Forgets the menus (before a window's first menu line).
  void Reset();

  int MenuCount() const { return static_cast<int>(menuNames_.size()); }
  // The menu number of a name (exact comparison); 0 when no menu has it.
  int MenuNumber(const std::string& name) const;
  void AddMenuName(const std::string& name) { menuNames_.push_back(name); }
  // The submenu table (1-based index) and its search by item ID (exact); 0: none.
  int SubmenuIndex(const std::string& id) const;
  QMenu* SubmenuAt(int index) const;
  void AddSubmenu(const std::string& id, QMenu* menu) { submenus_.push_back({id, menu}); }

  // The first item control (lowest number) with the item ID whose menu index is
  // menu, or whose menu index does not count (anyMenu); 0 when none.
  int FindItem(const std::string& id, int menu, bool anyMenu) const;
  // Records item control n (the next one loaded) with its ID, menu index and caption.
  void AddItem(int item, const std::string& id, int menu, const std::string& caption);
  int ItemMenu(int item) const;
  const std::string& ItemCaption(int item) const;
  void SetItemCaption(int item, const std::string& caption);
  // The first item whose tag key (the ID) equals the key without regard to case; 0: none.
  int ItemByKey(const std::string& key) const;
  // RenameMenuItem: the first item control whose caption equals the old caption
  // (without regard to case) takes the new one.
  void RenameMenuItem(const std::string& oldCaption, const std::string& newCaption);

  // The bar entry of item control n; nullptr when it has none (an entry that opens
  // a submenu, an item without a visible entry, an entry removed).
  QAction* EntryOf(int item) const;
  void SetEntry(int item, QAction* entry);

  clImageCache cImgCache;

 private:
  struct Item {
    std::string id;
    int menu = 0;
    std::string caption;
    QPointer<QAction> entry;
  };
  const Item* ItemAt(int item) const;

  std::vector<std::string> menuNames_;
  std::vector<Submenu> submenus_;
  std::vector<Item> items_;  // item control n at n - 1
  std::unordered_map<std::string, std::vector<int>> itemsById_;
};

// Adds a plain entry for item control n to the menu and wires it to the control.
QAction* AddItemEntry(forms::Form& form, QMenu& menu, int item, const std::string& caption);
// The menu-select identifier of item control n.
int64_t MenuItemIdentifier(int item);

}  // namespace qz
