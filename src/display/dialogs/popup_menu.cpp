#include "display/dialogs/popup_menu.h"

#include <QMenu>
#include <QPixmap>
#include <charconv>

#include "platform/dialogs/dialog_log.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr std::string_view kDismissed = "<Abbrechen>";

bool Choosable(const std::vector<PopupEntry>& entries, int number) {
  if (number < 1 || static_cast<size_t>(number) > entries.size()) return false;
  const PopupEntry& entry = entries[number - 1];
  return !entry.separator && !entry.greyed;
}

std::string LoggedEntries(const std::vector<PopupEntry>& entries) {
  std::string joined;
  for (const PopupEntry& entry : entries) {
    if (!joined.empty()) joined += '|';
    if (entry.separator) {
      joined += '-';
      continue;
    }
    if (entry.checked) joined += '>';
    if (entry.greyed) joined += '@';
    if (entry.isDefault) joined += '!';
    joined += AnsiToUtf8(entry.caption);
  }
  return joined;
}

// The entry an answer line names by number or by caption; 0 for none.
int EntryNamedBy(std::string_view line, const std::vector<PopupEntry>& entries) {
  const std::string_view word = TrimBlanks(line, " \t");
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error == std::errc() && end == word.data() + word.size()) return number;
  const std::string caption = Utf8ToAnsi(word);
  for (size_t index = 0; index < entries.size(); ++index) {
    if (!entries[index].separator && EqualsNoCase(entries[index].caption, caption)) {
      return static_cast<int>(index) + 1;
    }
  }
  return 0;
}

int AutomatedPopupMenu(DialogAutomation& automation, std::string_view popupId,
                       const std::vector<PopupEntry>& entries) {
  const std::optional<std::string> line = automation.NextAnswer();
  int chosen = line ? EntryNamedBy(*line, entries) : 0;
  if (!Choosable(entries, chosen)) chosen = 0;
  DialogRecord record{"PopupMenu",
                      AnsiToUtf8(popupId),
                      LoggedEntries(entries),
                      {},
                      chosen ? std::to_string(chosen) : std::string(kDismissed),
                      {}};
  record.withButtons = false;
  automation.Record(record);
  return chosen;
}

int QtPopupMenu(const std::vector<PopupEntry>& entries, QPoint screenPos, QWidget* owner) {
  QMenu menu(owner);
  std::vector<QAction*> actions;
  actions.reserve(entries.size());
  for (const PopupEntry& entry : entries) {
    if (entry.separator) {
      actions.push_back(menu.addSeparator());
      continue;
    }
    QAction* action = menu.addAction(AnsiToQString(entry.caption));
    if (!entry.picture.isNull()) action->setIcon(QPixmap::fromImage(entry.picture));
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    action->setEnabled(!entry.greyed);
    if (entry.isDefault) menu.setDefaultAction(action);
    actions.push_back(action);
  }
  if (actions.empty()) return 0;
  const QAction* chosen = menu.exec(screenPos);
  for (size_t index = 0; index < actions.size(); ++index) {
    if (actions[index] == chosen) return static_cast<int>(index) + 1;
  }
  return 0;
}

}  // namespace

int ShowPopupMenu(std::string_view popupId, const std::vector<PopupEntry>& entries,
                  QPoint screenPos, QWidget* owner) {
  if (DialogAutomation* automation = AutomationInCharge()) {
    return AutomatedPopupMenu(*automation, popupId, entries);
  }
  return QtPopupMenu(entries, screenPos, owner);
}

}  // namespace qz
