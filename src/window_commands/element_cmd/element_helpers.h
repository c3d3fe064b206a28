#pragma once
// The element procedures that the element command shares with the other
// commands: finding an element of a script window by its ID or by
// "<window>.<element>", the highest member number of an element list, putting
// an element into a container element or back onto its window, re-parenting a
// window handle onto an element or window, and the mouse pointer of a window or
// element.
#include <cstdint>
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"

namespace qz {

class F_View;

// The current script window as an F_View; nullptr when there is none.
F_View* CurrentScriptWindow();

// The first control of the window (in the control collection's order) whose tag
// is not empty and whose ID part equals id without regard to case; all kinds at
// once. nullptr for an empty ID or no window.
forms::Control* FindElement(const F_View* window, std::string_view id);

// "<window>.<element>": the text before the "." (when the "." is not the first
// character) makes that window current (SelectView, create false); then
// FindElement in the current window. nullptr without a ".".
forms::Control* FindElementByPath(std::string_view path);

// The highest member number of the kind's list (16-bit); -1 when it has none.
int16_t MaxCtlIndex(const forms::Form& form, forms::ControlKind kind);

// An empty target: nothing. A target with ".": the element it names becomes the
// container; when there is none, the script error "Zielelement <target> nicht
// gefunden" (title "Zielfenster-ID ungültig") and the element stays. A target
// without ".": the element goes back onto its window.
void SetElementContainer(forms::Control& element, const std::string& target);

// Puts the window or control of hWnd under the element that target names ("."),
// or under the current window (no "."); nothing for an empty target or an
// element that is not found.
void SetElementParent(int64_t hWnd, const std::string& target);

// Re-parents the window or control of hWnd onto the window or control of parent
// unless it is there already; handles that name nothing are left alone.
void SetParentIfOther(int64_t hWnd, int64_t parent);

// Sets the mouse pointer number of the window or control of handle; a file name
// sets pointer 99 with the picture of that file. Raises the script fault for a
// number that names no pointer (beyond 16 bits: overflow) and for a file that
// cannot be read.
void SetPointer(int64_t handle, double pointer, const std::string& file);

}  // namespace qz
