#include "windows/forms/controls/list_items.h"

#include <QComboBox>
#include <QListWidget>
#include <QVariant>
#include <array>
#include <functional>
#include <unordered_map>

#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz::forms {
namespace {

std::unordered_map<const QWidget*, ListWidgetState>& States() {
  static std::unordered_map<const QWidget*, ListWidgetState> states;
  return states;
}

// The number a script keeps with an item, and the value of a folder or drive row.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kRowValueRole = Qt::UserRole + 1;

QListWidget* ListWidgetOf(const Control& list) {
  if (list.Kind() != ControlKind::kList && list.Kind() != ControlKind::kDirList) return nullptr;
  return qobject_cast<QListWidget*>(list.Widget());
}

QComboBox* ComboOf(const Control& list) {
  if (list.Kind() != ControlKind::kCombo && list.Kind() != ControlKind::kDriveList) return nullptr;
  return qobject_cast<QComboBox*>(list.Widget());
}

bool HasRow(const Control& list, int index) { return index >= 0 && index < ItemCount(list); }

void RecordNewIndex(const Control& list, int index) {
  if (QWidget* widget = list.Widget()) ListStateOf(*widget).newIndex = index;
}

std::string RowValueText(const QVariant& value, const QString& shown) {
  return QStringToAnsi(value.isValid() ? value.toString() : shown);
}

// The property table of lists, each entry knowing the kinds that have it.
struct ListProperty {
  std::string_view name;
  std::function<std::optional<std::string>(const Control&)> get;
  std::function<PropResult(Control&, std::string_view)> set;
};

PropResult ListReadOnly(Control&, std::string_view) { return PropResult::kBadValue; }

std::optional<int32_t> WholeIndex(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return RoundToInt32(StrToNumber(text));
}

std::string CurrentRowText(const Control& list) {
  return ItemText(list, CurrentIndex(list)).value_or(std::string());
}

const std::array<ListProperty, 6>& ListProperties() {
  static const std::array<ListProperty, 6> kProperties = {{
      {"Text",
       [](const Control& c) -> std::optional<std::string> {
         // Combo boxes answer through the control's own Text.
         if (!ListWidgetOf(c)) return std::nullopt;
         return CurrentRowText(c);
       },
       [](Control& c, std::string_view v) {
         if (!ListWidgetOf(c)) return PropResult::kNoSuchProperty;
         for (int index = 0; index < ItemCount(c); ++index) {
           if (EqualsNoCase(*ItemText(c, index), v)) {
             SetCurrentIndex(c, index);
             if (c.Kind() == ControlKind::kList) SetItemSelected(c, index, true);
             return PropResult::kOk;
           }
         }
         return PropResult::kBadValue;
       }},
      {"ListIndex",
       [](const Control& c) -> std::optional<std::string> { return FormatNumber(CurrentIndex(c)); },
       [](Control& c, std::string_view v) {
         const std::optional<int32_t> index = WholeIndex(v);
         if (!index || !SetCurrentIndex(c, *index)) return PropResult::kBadValue;
         if (c.Kind() == ControlKind::kList && *index >= 0) SetItemSelected(c, *index, true);
         return PropResult::kOk;
       }},
      {"ListCount",
       [](const Control& c) -> std::optional<std::string> { return FormatNumber(ItemCount(c)); },
       ListReadOnly},
      {"NewIndex",
       [](const Control& c) -> std::optional<std::string> { return FormatNumber(NewIndex(c)); },
       ListReadOnly},
      {"Path",
       [](const Control& c) -> std::optional<std::string> {
         if (c.Kind() != ControlKind::kDirList) return std::nullopt;
         return ItemText(c, 0).value_or(std::string());
       },
       ListReadOnly},
      {"Drive",
       [](const Control& c) -> std::optional<std::string> {
         if (c.Kind() != ControlKind::kDriveList) return std::nullopt;
         return CurrentRowText(c);
       },
       ListReadOnly},
  }};
  return kProperties;
}

const ListProperty* FindListProperty(const Control& control, std::string_view name) {
  if (!IsListKind(control.Kind()) || !control.Widget()) return nullptr;
  for (const ListProperty& property : ListProperties()) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace

bool IsListKind(ControlKind kind) {
  return kind == ControlKind::kList || kind == ControlKind::kCombo ||
         kind == ControlKind::kDirList || kind == ControlKind::kDriveList;
}

bool TakesItems(const Control& list) {
  return (list.Kind() == ControlKind::kList || list.Kind() == ControlKind::kCombo) &&
         list.Widget() != nullptr;
}

int ItemCount(const Control& list) {
  if (const QListWidget* box = ListWidgetOf(list)) return box->count();
  if (const QComboBox* combo = ComboOf(list)) return combo->count();
  return 0;
}

std::optional<std::string> ItemText(const Control& list, int index) {
  if (!HasRow(list, index)) return std::nullopt;
  if (const QListWidget* box = ListWidgetOf(list)) {
    const QListWidgetItem* item = box->item(index);
    return RowValueText(item->data(kRowValueRole), item->text());
  }
  const QComboBox* combo = ComboOf(list);
  return RowValueText(combo->itemData(index, kRowValueRole), combo->itemText(index));
}

bool SetItemText(Control& list, int index, std::string_view text) {
  if (!TakesItems(list) || !HasRow(list, index)) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    box->item(index)->setText(AnsiToQString(text));
  } else {
    ComboOf(list)->setItemText(index, AnsiToQString(text));
  }
  return true;
}

bool InsertItem(Control& list, int index, std::string_view text) {
  if (!TakesItems(list) || index < 0 || index > ItemCount(list)) return false;
  if (ItemCount(list) >= kMaxListItems) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    box->insertItem(index, AnsiToQString(text));
  } else {
    // A combo box without a chosen item keeps none, where Qt would choose the
    // first item it gets.
    QComboBox* combo = ComboOf(list);
    const bool noneChosen = combo->currentIndex() < 0;
    combo->insertItem(index, AnsiToQString(text));
    if (noneChosen) combo->setCurrentIndex(-1);
  }
  RecordNewIndex(list, index);
  return true;
}

bool RemoveItem(Control& list, int index) {
  if (!TakesItems(list) || !HasRow(list, index)) return false;
  // Removing the current item leaves none current, where Qt would move on to
  // a neighbour.
  const bool wasCurrent = CurrentIndex(list) == index;
  if (QListWidget* box = ListWidgetOf(list)) {
    delete box->takeItem(index);
  } else {
    ComboOf(list)->removeItem(index);
  }
  if (wasCurrent) SetCurrentIndex(list, -1);
  RecordNewIndex(list, -1);
  return true;
}

bool ClearItems(Control& list) {
  if (!TakesItems(list)) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    box->clear();
    // An emptied list box shows from the top again: the items that come next
    // are seen from the first on.
    box->scrollToTop();
  } else {
    ComboOf(list)->clear();
  }
  RecordNewIndex(list, -1);
  return true;
}

int CurrentIndex(const Control& list) {
  if (const QListWidget* box = ListWidgetOf(list)) return box->currentRow();
  if (const QComboBox* combo = ComboOf(list)) return combo->currentIndex();
  return -1;
}

bool SetCurrentIndex(Control& list, int index) {
  if (index != -1 && !HasRow(list, index)) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    // A list box's selection is its own: the caret moves without it. A folder
    // list selects its current row.
    if (list.Kind() == ControlKind::kList) {
      box->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    } else {
      box->setCurrentRow(index);
    }
    return true;
  }
  if (QComboBox* combo = ComboOf(list)) {
    combo->setCurrentIndex(index);
    return true;
  }
  return false;
}

std::optional<bool> IsItemSelected(const Control& list, int index) {
  if (!HasRow(list, index)) return std::nullopt;
  if (list.Kind() == ControlKind::kList) return ListWidgetOf(list)->item(index)->isSelected();
  return CurrentIndex(list) == index;
}

bool SetItemSelected(Control& list, int index, bool selected) {
  QListWidget* box = ListWidgetOf(list);
  if (!box || !HasRow(list, index)) return false;
  if (list.Kind() == ControlKind::kDirList) {
    box->setCurrentRow(selected ? index : -1);
  } else {
    box->item(index)->setSelected(selected);
  }
  return true;
}

bool SelectCurrentOnly(Control& list) {
  QListWidget* box = ListWidgetOf(list);
  if (!box || list.Kind() != ControlKind::kList) return false;
  const int current = box->currentRow();
  box->clearSelection();
  if (current >= 0 && current < box->count()) {
    box->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    box->item(current)->setSelected(true);
  }
  return true;
}

std::optional<int32_t> ItemData(const Control& list, int index) {
  if (!HasRow(list, index)) return std::nullopt;
  const QVariant data = ListWidgetOf(list) ? ListWidgetOf(list)->item(index)->data(kItemDataRole)
                                           : ComboOf(list)->itemData(index, kItemDataRole);
  return data.isValid() ? data.toInt() : 0;
}

bool SetItemData(Control& list, int index, int32_t value) {
  if (!HasRow(list, index)) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    box->item(index)->setData(kItemDataRole, value);
  } else {
    ComboOf(list)->setItemData(index, value, kItemDataRole);
  }
  return true;
}

uint64_t ItemsStamp(const Control& list) {
  QWidget* widget = list.Widget();
  const QListWidget* box = ListWidgetOf(list);
  const QComboBox* combo = ComboOf(list);
  QAbstractItemModel* model = box ? box->model() : combo ? combo->model() : nullptr;
  if (!widget || !model) return 0;
  ListWidgetState& state = ListStateOf(*widget);
  if (!state.stampWired) {
    state.stampWired = true;
    const auto moveOn = [widget] { ++ListStateOf(*widget).itemsStamp; };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, widget, moveOn);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, widget, moveOn);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, widget, moveOn);
    QObject::connect(model, &QAbstractItemModel::dataChanged, widget, moveOn);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, widget, moveOn);
    QObject::connect(model, &QAbstractItemModel::modelReset, widget, moveOn);
  }
  return state.itemsStamp;
}

int NewIndex(const Control& list) {
  const QWidget* widget = list.Widget();
  if (!widget || !IsListKind(list.Kind())) return -1;
  const ListWidgetState* state = FoundListState(*widget);
  return state ? state->newIndex : -1;
}

bool SetSourceRows(Control& list, const std::vector<SourceRow>& rows, int current) {
  if (list.Kind() != ControlKind::kDirList && list.Kind() != ControlKind::kDriveList) return false;
  if (QListWidget* box = ListWidgetOf(list)) {
    box->clear();
    for (const SourceRow& row : rows) {
      auto* item = new QListWidgetItem(AnsiToQString(row.shown), box);
      item->setData(kRowValueRole, AnsiToQString(row.value));
    }
  } else if (QComboBox* combo = ComboOf(list)) {
    combo->clear();
    for (const SourceRow& row : rows) {
      combo->addItem(AnsiToQString(row.shown));
      combo->setItemData(combo->count() - 1, AnsiToQString(row.value), kRowValueRole);
    }
  } else {
    return false;
  }
  RecordNewIndex(list, -1);
  return SetCurrentIndex(list, current);
}

PropResult GetListProperty(const Control& control, std::string_view name, std::string& value) {
  const ListProperty* property = FindListProperty(control, name);
  if (!property) return PropResult::kNoSuchProperty;
  std::optional<std::string> read = property->get(control);
  if (!read) return PropResult::kNoSuchProperty;
  value = std::move(*read);
  return PropResult::kOk;
}

PropResult SetListProperty(Control& control, std::string_view name, std::string_view value) {
  const ListProperty* property = FindListProperty(control, name);
  if (!property) return PropResult::kNoSuchProperty;
  if (!property->get(control)) return PropResult::kNoSuchProperty;
  return property->set(control, value);
}

ListWidgetState& ListStateOf(QWidget& widget) {
  auto [entry, added] = States().try_emplace(&widget);
  if (added) {
    const QWidget* key = &widget;
    QObject::connect(&widget, &QObject::destroyed, [key] { States().erase(key); });
  }
  return entry->second;
}

const ListWidgetState* FoundListState(const QWidget& widget) {
  const auto found = States().find(&widget);
  return found == States().end() ? nullptr : &found->second;
}

}  // namespace qz::forms
