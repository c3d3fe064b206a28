#pragma once
// Finding the entries of a window's menu bar: the drop-down menu of a top-level
// place, an entry by caption (depth first), by "MENÜ:<n>" (n ÷ 100 a top-level
// entry, else entry n mod 100 of drop-down menu n div 100) or by an item's key.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <string>

namespace qz {

class F_View;

// The drop-down menu at top-level place m (1-based); nullptr when there is none.
QMenu* TopLevelMenu(const QMenuBar& bar, int m);
// True when the menu or one of its submenus holds the entry.
bool MenuHolds(const QMenu& menu, const QAction& entry);
// The picture beside an entry; a null image removes it.
void SetEntryPicture(QAction& entry, const QImage& picture);
// FindMenuItem: with a key, the entry of the first item control whose key
// equals it (without regard to case) while the bar holds it, else that
// control's caption; then the first entry of the bar with the caption (without
// regard to case), depth first. nullptr when none.
QAction* FindMenuItem(F_View& view, std::string caption, const std::string& tagKey);
// The entry a menu-item ID names: "<caption>" in double quotes, "MENÜ:<n>" or a
// key; nullptr when none (and for "MENÜ:" with n below 100).
QAction* FindMenuEntry(F_View& view, const std::string& id);

}  // namespace qz
