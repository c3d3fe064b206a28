#pragma once
// What the run time keeps with a list-type widget beside the widget's own
// state: the position of the item added last, a count of its item changes and
// its frame's look. It is kept in a table beside the widget, not as dynamic
// properties, each of which costs a search of the widget's property names and
// an event: a list filled one item per command reads and writes it for every
// item. An entry goes with its widget.
#include <QWidget>
#include <cstdint>

namespace qz::forms {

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
