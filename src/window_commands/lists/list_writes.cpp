#include "window_commands/lists/list_writes.h"

#include <QSignalBlocker>
#include <exception>
#include <string_view>
#include <vector>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/lists/list_elements.h"
#include "windows/forms/controls/list_items.h"
#include "windows/forms/controls/list_look.h"
#include "windows/forms/form_units.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using forms::Control;

constexpr std::string_view kWriteBreak = "\r\n";
constexpr std::string_view kInsertProperty = "EINF\xDCGEN";

void ListWriteDone(bool done) {
  if (!done) RaiseError(err::kIllegalCall);
}

int ListWriteNumber(std::string_view text) { return RoundToInt32(CalcExpr(text)).value_or(-1); }

// The 0-based index of the entry a 1-based number names.
int ListWriteEntry(std::string_view number) { return ListWriteNumber(number) - 1; }

// The selected entry takes the first line; each further line goes in behind it.
void ReplaceSelectedEntry(Control& list, const std::string& value) {
  const int current = forms::CurrentIndex(list);
  if (current < 0) return;
  const std::vector<std::string_view> lines = SplitAt(value, kWriteBreak);
  ListWriteDone(forms::SetItemText(list, current, lines.front()));
  for (size_t i = 1; i < lines.size(); ++i) {
    ListWriteDone(forms::InsertItem(list, current + static_cast<int>(i), lines[i]));
  }
}

void WriteEntryText(Control& list, const std::string& argument, const std::string& value) {
  if (!argument.empty()) {
    int index = ListWriteEntry(argument);
    if (index < 0) index = forms::CurrentIndex(list);
    ListWriteDone(forms::SetItemText(list, index, value));
  } else if (list.Kind() == forms::ControlKind::kCombo) {
    list.Set("Text", value);
  } else {
    SelectListItem(list, value);
  }
}

void WriteAllEntries(Control& list, const std::string& value) {
  ListWriteDone(forms::ClearItems(list));
  if (value.empty()) return;
  for (std::string_view line : SplitAt(value, kWriteBreak)) {
    ListWriteDone(forms::InsertItem(list, forms::ItemCount(list), line));
  }
}

void WriteSelectedState(Control& list, const std::string& argument, const std::string& value) {
  const int index = ListWriteEntry(argument);
  if (list.Kind() == forms::ControlKind::kCombo) {
    ListWriteDone(forms::SetCurrentIndex(list, index));
    return;
  }
  const std::optional<bool> selected = TruthValue(value);
  if (!selected) RaiseError(err::kTypeMismatch);
  ListWriteDone(forms::SetItemSelected(list, index, *selected));
}

void InsertEntry(Control& list, std::string_view position, const std::string& value) {
  const int index = position.empty() ? forms::ItemCount(list) : ListWriteNumber(position);
  ListWriteDone(forms::InsertItem(list, index, value));
}

void RemoveNamedEntry(Control& list, const std::string& value) {
  const int index = value.empty() ? forms::CurrentIndex(list) : ListWriteEntry(value);
  ListWriteDone(forms::RemoveItem(list, index));
}

void WriteListProperty(Control& list, const std::string& property, const std::string& argument,
                       const std::string& value, const std::string& id) {
  if (property.empty()) return ReplaceSelectedEntry(list, value);
  if (property == "TEXT") return WriteEntryText(list, argument, value);
  if (property == "LISTE") return WriteAllEntries(list, value);
  if (property.starts_with("EXTRA")) {
    const std::optional<int32_t> number = RoundToInt32(CalcExpr(value));
    if (!number) RaiseError(err::kOverflow);
    return ListWriteDone(forms::SetItemData(list, ListWriteEntry(argument), *number));
  }
  if (property.starts_with("MARKIERT")) return WriteSelectedState(list, argument, value);
  if (property == kInsertProperty) return InsertEntry(list, argument, value);
  if (property.starts_with(kInsertProperty)) {
    return InsertEntry(list, std::string_view(property).substr(kInsertProperty.size()), value);
  }
  if (property == "EINTRAGENTFERNEN") return RemoveNamedEntry(list, value);
  if (property == "DROPBREITE") {
    if (list.Kind() == forms::ControlKind::kCombo) {
      forms::SetDropDownWidth(list, forms::MmToPxX(CalcExpr(value)));
    }
    return;
  }
  SetElementProps(list, property, value, id);
}

}  // namespace

bool WriteListElement(F_View& view, const std::string& id, const std::string& property,
                      const std::string& argument, const std::string& value) {
  Control* list = FindListElement(view.Form(), id);
  if (!list) return false;
  const QSignalBlocker quiet(list->Widget());
  try {
    WriteListProperty(*list, UpperAnsi(property), argument, value, id);
  } catch (const std::exception&) {
    // skipped: the route ends as if it had been done
  }
  return true;
}

}  // namespace qz
