#pragma once
// The popup menu of the dialog service: a context menu at a screen position that
// waits until the user chooses an entry or dismisses it.
//
// Automated runs (see dialogs.h) show no menu; each menu appends one log line
//   PopupMenu TAB popup ID TAB entries TAB answer
// entries: in order, joined by "|"; a separator as "-", each caption preceded by
// ">" when checked, "@" when greyed, "!" when it is the default entry (pictures
// are not logged); answer: the number of the chosen entry or "<Abbrechen>". The
// next line of the answers file chooses: an entry number or a caption (without
// regard to case); "<Abbrechen>", a greyed entry, a separator, anything else or
// no line left dismisses the menu.
#include <QImage>
#include <QPoint>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace qz {

struct PopupEntry {
  std::string caption;  // Windows-1252; unused for a separator
  bool separator = false;
  bool checked = false;
  bool greyed = false;
  bool isDefault = false;
  QImage picture;  // null: none
};

// The 1-based number of the chosen entry (separators are counted); 0 when the
// menu was dismissed or has nothing to choose. owner: the window the menu belongs
// to (nullptr: none).
int ShowPopupMenu(std::string_view popupId, const std::vector<PopupEntry>& entries,
                  QPoint screenPos, QWidget* owner);

}  // namespace qz
