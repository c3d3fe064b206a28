#pragma once
// How list-type controls show their items: tab stops that a TAB in an item's
// text jumps to, the width over which a list scrolls sideways, the width of a
// combo box's drop-down list, and the frame (three-dimensional, flat, or none
// once the border was taken away). Lengths are pixels; every call on a control
// that has no such setting changes nothing and answers false.
#include <vector>

#include "windows/forms/controls/control.h"

namespace qz::forms {

// Tab stops of a list box in pixels from the left edge of an item's text, in
// ascending order; empty restores TAB as the toolkit draws it.
bool SetTabStops(Control& list, std::vector<int> stopsPx);
// The width (pixels) over which the items scroll sideways; the list shows a
// horizontal scroll bar while it is wider than the list. For a combo box, its
// drop-down list.
bool SetHorizontalExtent(Control& list, int px);
// The width in pixels of the widest item's text in the control's font, tabs
// expanded to its stops.
int WidestItemPx(const Control& list);
// The least width in pixels of a combo box's drop-down list.
bool SetDropDownWidth(Control& combo, int px);

// The frame: flat or three-dimensional; a frame whose border was removed stays
// without a line until the control is made again.
bool SetListLook(Control& list, bool flat);
bool RemoveListBorder(Control& list);

}  // namespace qz::forms
