#pragma once
// The items of the list-type controls: list boxes (Liste), combo boxes (Combo),
// folder lists (Dir1) and drive lists (Drive1). Positions are 0-based here, as
// in the control; every call on a position outside the list, or on a control
// that is no list, fails (false or nothing) and changes nothing.
//
// - A list box has a current item (the caret, "ListIndex") and, apart from it,
//   a selected state per item; setting the current item leaves the selection.
//   Combo, folder and drive lists have one selected item, their current one.
// - Scripts fill list and combo boxes item by item; folder and drive lists show
//   rows that the list command gives them whole (a folder and its subfolders,
//   the drives), each with the value a script reads and the text shown.
// - The item count is bounded by the control's 16-bit index: a full list
//   refuses further items.
// - Adding items leaves the current item as it was (also none); removing the
//   current item leaves none current.
// - The position of the item added last ("NewIndex") is kept per control; -1
//   before any, and again after an item was removed or the list emptied.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/forms/controls/control.h"

namespace qz::forms {

inline constexpr int kMaxListItems = 32767;

// True for the four list-type kinds.
bool IsListKind(ControlKind kind);
// True when scripts may add and remove the control's items (list and combo boxes).
bool TakesItems(const Control& list);

int ItemCount(const Control& list);
std::optional<std::string> ItemText(const Control& list, int index);
bool SetItemText(Control& list, int index, std::string_view text);
// Inserts at index (0 to count; count appends). False for a full list and for
// folder and drive lists.
bool InsertItem(Control& list, int index, std::string_view text);
bool RemoveItem(Control& list, int index);
// Empties a list or combo box, whose view goes back to the top; false for
// folder and drive lists.
bool ClearItems(Control& list);

// The current item; -1 for none.
int CurrentIndex(const Control& list);
// index -1 leaves no current item.
bool SetCurrentIndex(Control& list, int index);
// A list box's selected state of an item; for the other kinds whether it is the
// current one.
std::optional<bool> IsItemSelected(const Control& list, int index);
// List boxes and folder lists only.
bool SetItemSelected(Control& list, int index, bool selected);
// The selection of a list box that holds one item: the current item alone is
// selected (none when there is no current item). False for other kinds.
bool SelectCurrentOnly(Control& list);
// A number kept with an item (0 until set).
std::optional<int32_t> ItemData(const Control& list, int index);
bool SetItemData(Control& list, int index, int32_t value);
int NewIndex(const Control& list);

// A count that moves on with every change of the control's items (added,
// removed, changed, reordered, emptied), whoever made it: what was worked out
// from the items still holds while it stays.
uint64_t ItemsStamp(const Control& list);

// One row of a folder or drive list.
struct SourceRow {
  std::string value;  // what scripts read: the folder's path, the drive
  std::string shown;  // what the row shows
};
// Replaces the rows of a folder or drive list and makes row `current` the
// current one. False for other kinds.
bool SetSourceRows(Control& list, const std::vector<SourceRow>& rows, int current);

// The properties of lists by name (Text, ListIndex, ListCount, NewIndex, Path,
// Drive), as Control::Get and Set ask for them; kNoSuchProperty for other
// names and for controls that are no list.
PropResult GetListProperty(const Control& control, std::string_view name, std::string& value);
PropResult SetListProperty(Control& control, std::string_view name, std::string_view value);

// What the run time keeps with a list-type widget beside the widget's own
// state: the position of the item added last, a count of its item changes and
// its frame's look. It is kept in a table beside the widget, not as dynamic
// properties, each of which costs a search of the widget's property names and
// an event: a list filled one item per command reads and writes it for every
// item. An entry goes with its widget.
struct ListWidgetState {
  int newIndex = -1;
  uint64_t itemsStamp = 0;
  bool stampWired = false;
  bool flat = false;
  bool noBorder = false;
};

ListWidgetState& ListStateOf(QWidget& widget);
// The state when the widget has one; nullptr otherwise.
const ListWidgetState* FoundListState(const QWidget& widget);

}  // namespace qz::forms
