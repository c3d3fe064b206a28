#include "window_commands/menus/menu_entries.h"

#include <QIcon>
#include <QPixmap>
#include <limits>

#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The classic search looked at 1000 places per level.
constexpr int kPlacesPerLevel = 1000;

QAction* FindByCaption(const QList<QAction*>& entries, const std::string& caption) {
  const int places = std::min<int>(static_cast<int>(entries.size()), kPlacesPerLevel);
  for (int place = 0; place < places; ++place) {
    QAction* entry = entries[place];
    if (!entry->isSeparator() && EqualsNoCase(QStringToAnsi(entry->text()), caption)) return entry;
    if (const QMenu* submenu = entry->menu()) {
      if (QAction* found = FindByCaption(submenu->actions(), caption)) return found;
    }
  }
  return nullptr;
}

QAction* EntryAt(const QList<QAction*>& entries, int64_t place) {
  return place >= 1 && place <= entries.size() ? entries[static_cast<int>(place - 1)] : nullptr;
}

QAction* EntryByNumber(const QMenuBar& bar, int64_t number) {
  if (number < 100) return nullptr;
  if (number % 100 == 0) return EntryAt(bar.actions(), number / 100);
  const QAction* top = EntryAt(bar.actions(), number / 100);
  const QMenu* menu = top ? top->menu() : nullptr;
  return menu ? EntryAt(menu->actions(), number % 100) : nullptr;
}

int64_t MenuNumberOf(std::string_view text) {
  const double number = StrToNumber(text);
  if (!(number > std::numeric_limits<int32_t>::min() &&
        number < std::numeric_limits<int32_t>::max())) {
    return 0;
  }
  return RoundToInt32(number).value_or(0);
}

bool MenuBarHolds(const QMenuBar& bar, const QAction& entry) {
  for (const QAction* top : bar.actions()) {
    if (top == &entry || (top->menu() && MenuHolds(*top->menu(), entry))) return true;
  }
  return false;
}

}  // namespace

QMenu* TopLevelMenu(const QMenuBar& bar, int m) {
  const QAction* top = EntryAt(bar.actions(), m);
  return top ? top->menu() : nullptr;
}

bool MenuHolds(const QMenu& menu, const QAction& entry) {
  for (const QAction* held : menu.actions()) {
    if (held == &entry) return true;
    if (held->menu() && MenuHolds(*held->menu(), entry)) return true;
  }
  return false;
}

void SetEntryPicture(QAction& entry, const QImage& picture) {
  entry.setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

QAction* FindMenuItem(F_View& view, std::string caption, const std::string& tagKey) {
  const QMenuBar* bar = view.Form().MenuBar();
  if (!bar) return nullptr;
  if (!tagKey.empty()) {
    const int item = view.Menus.ItemByKey(tagKey);
    // The item's own entry, also once it became a separator (a separator has no
    // caption to be found by); the caption finds the others.
    QAction* own = view.Menus.EntryOf(item);
    if (own && MenuBarHolds(*bar, *own)) return own;
    caption = item ? view.Menus.ItemCaption(item) : std::string();
  }
  if (caption.empty()) return nullptr;
  return FindByCaption(bar->actions(), caption);
}

QAction* FindMenuEntry(F_View& view, const std::string& id) {
  if (id.empty()) return nullptr;
  if (id.front() == '"') {
    std::string caption = id;
    return FindMenuItem(view, StripQuotes(caption), {});
  }
  constexpr std::string_view kNumbered = "MEN\xDC:";
  if (UpperAnsi(id).rfind(kNumbered, 0) == 0) {
    const QMenuBar* bar = view.Form().MenuBar();
    return bar ? EntryByNumber(*bar, MenuNumberOf(std::string_view(id).substr(kNumbered.size())))
               : nullptr;
  }
  return FindMenuItem(view, {}, id);
}

}  // namespace qz
