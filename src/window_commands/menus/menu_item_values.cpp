#include "window_commands/menus/menu_item_values.h"

#include <QWidget>
#include <array>
#include <string_view>

#include "core/expressions/expression.h"
#include "platform/text/text.h"
#include "window_commands/menus/menu_entries.h"
#include "window_commands/menus/menu_pictures.h"
#include "windows/menus/menu_flags.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The properties that are one bit of the type or state word.
struct FlagProperty {
  std::string_view name;
  bool typeWord;
  uint32_t mask;
  bool inverted;  // a true value clears the bit
};

constexpr std::array<FlagProperty, 7> kFlagProperties = {{
    {"AKTIV", false, menuflag::kGrayed, true},
    {"CHECK", false, menuflag::kChecked, false},
    {"MARKIERT", false, menuflag::kHilite, false},
    {"STANDARD", false, menuflag::kDefault, false},
    {"RADIO", true, menuflag::kRadio, false},
    {"UMBRUCH", true, menuflag::kBarBreak, false},
    {"RECHTS", true, menuflag::kRightJustify, false},
}};

const FlagProperty* FlagPropertyNamed(std::string_view name) {
  for (const FlagProperty& flag : kFlagProperties) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

// SetFlagBit: the mask is set when the value's truth differs from inverted.
void SetFlagBit(uint32_t& word, uint32_t mask, const std::string& value, bool inverted) {
  if ((CalcExpr(value) != 0) != inverted) {
    word |= mask;
  } else {
    word &= ~mask;
  }
}

void WriteText(F_View& view, MenuEntryState& state, const std::string& value) {
  if (value.empty() || value == "-") {
    state.type = menuflag::kSeparator;
    return;
  }
  const std::string previous = state.caption;
  state.caption = value;
  state.type &= ~menuflag::kSeparator;
  view.Menus.RenameMenuItem(previous, value);
}

void RemoveEntry(QAction& entry) {
  for (QObject* holder : entry.associatedObjects()) {
    if (auto* widget = qobject_cast<QWidget*>(holder)) widget->removeAction(&entry);
  }
  // A top-level entry belongs to its drop-down menu, which goes with it.
  if (QMenu* menu = entry.menu()) {
    menu->deleteLater();
  } else {
    entry.deleteLater();
  }
}

}  // namespace

std::optional<std::string> ReadMenuItem(F_View& view, const std::string& id,
                                        const std::string& property) {
  const QAction* entry = FindMenuEntry(view, id);
  if (!entry) return std::nullopt;
  const MenuEntryState state = ReadMenuEntry(*entry);
  const std::string name = UpperAnsi(property);
  if (name == "TEXT") return (state.type & menuflag::kSeparator) ? "-" : state.caption;
  const FlagProperty* flag = FlagPropertyNamed(name);
  if (!flag) return std::string();
  uint32_t bits = flag->typeWord ? state.type : state.state;
  // AKTIV reads as not greyed; a disabled entry is greyed as well.
  if (flag->inverted) bits = (bits & (menuflag::kGrayed | menuflag::kDisabled)) ? 0 : flag->mask;
  return (bits & flag->mask) ? "1" : "0";
}

bool WriteMenuItem(F_View& view, const std::string& id, const std::string& property,
                   const std::string& value) {
  QAction* entry = FindMenuEntry(view, id);
  if (!entry) return false;
  const std::string name = UpperAnsi(property);
  MenuEntryState state = ReadMenuEntry(*entry);
  if (name == "TEXT") {
    WriteText(view, state, value);
  } else if (const FlagProperty* flag = FlagPropertyNamed(name)) {
    SetFlagBit(flag->typeWord ? state.type : state.state, flag->mask, value, flag->inverted);
  } else if (name == "BILD") {
    SetEntryPicture(*entry, value.empty() ? QImage() : MenuPicture(view, value));
    return true;
  } else if (name == "L\xD6SCHEN") {
    RemoveEntry(*entry);
    view.Form().FitMenuBar();
    return true;
  } else {
    return true;
  }
  WriteMenuEntry(*entry, state);
  view.Form().FitMenuBar();
  return true;
}

}  // namespace qz
