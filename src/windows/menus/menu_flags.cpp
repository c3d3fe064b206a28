#include "windows/menus/menu_flags.h"

#include <QActionGroup>
#include <QFont>

#include "platform/text/text.h"

namespace qz {
namespace {

// The bits Qt does not hold are kept as properties of the entry.
constexpr const char* kKeptType = "qzMenuType";
constexpr const char* kKeptState = "qzMenuState";
constexpr uint32_t kTypeKept = menuflag::kBarBreak | menuflag::kRadio | menuflag::kRightJustify;
constexpr uint32_t kStateKept = menuflag::kHilite | menuflag::kDefault | menuflag::kDisabled;

uint32_t Kept(const QAction& entry, const char* name) { return entry.property(name).toUInt(); }

// A checkable entry alone in a group that lets it be unchecked shows a radio
// mark instead of a tick, and no other entry is affected by it.
void ShowRadioMark(QAction& entry, bool radio) {
  QActionGroup* group = entry.actionGroup();
  if (radio && !group) {
    group = new QActionGroup(&entry);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    group->addAction(&entry);
  } else if (!radio && group) {
    group->removeAction(&entry);
    delete group;
  }
}

}  // namespace

MenuEntryState ReadMenuEntry(const QAction& entry) {
  MenuEntryState read;
  read.type = Kept(entry, kKeptType) & kTypeKept;
  if (entry.isSeparator()) read.type |= menuflag::kSeparator;
  read.state = Kept(entry, kKeptState) & kStateKept;
  if (!entry.isEnabled()) read.state |= menuflag::kGrayed;
  if (entry.isChecked()) read.state |= menuflag::kChecked;
  read.caption = entry.isSeparator() ? std::string() : QStringToAnsi(entry.text());
  return read;
}

void WriteMenuEntry(QAction& entry, const MenuEntryState& wanted) {
  entry.setProperty(kKeptType, wanted.type & kTypeKept);
  entry.setProperty(kKeptState, wanted.state & kStateKept);
  const bool separator = (wanted.type & menuflag::kSeparator) != 0;
  entry.setSeparator(separator);
  if (!separator) entry.setText(AnsiToQString(wanted.caption));
  entry.setEnabled((wanted.state & (menuflag::kGrayed | menuflag::kDisabled)) == 0);
  const bool checked = (wanted.state & menuflag::kChecked) != 0;
  ShowRadioMark(entry, (wanted.type & menuflag::kRadio) != 0);
  entry.setCheckable(checked);
  entry.setChecked(checked);
  QFont font = entry.font();
  font.setBold((wanted.state & menuflag::kDefault) != 0);
  entry.setFont(font);
}

void KeepCheckMark(QAction& entry) {
  // Only a checked entry is checkable, so a chosen one is to be checked again.
  if (entry.isCheckable()) entry.setChecked(true);
}

}  // namespace qz
