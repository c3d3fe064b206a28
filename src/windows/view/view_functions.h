#pragma once
// Module functions of the script windows: the open script windows, making one
// current, closing them all, centring a form and selecting an element's text.
#include <memory>
#include <string_view>
#include <vector>

#include "windows/forms/controls/control.h"
#include "windows/forms/form.h"

namespace qz {

class F_View;

// The open script windows in load order.
std::vector<std::shared_ptr<F_View>> OpenViews();
// The open script window of a form, nullptr for other forms.
std::shared_ptr<F_View> ViewOfForm(const forms::Form& form);

// Makes the last script window of that name (any name when empty) current and
// focuses it; without one, none is current and an unmatched name tries the empty
// name. except is never chosen (the window that is closing). False when the
// chosen window is hidden and cannot take the focus.
bool ActivateView(std::string_view name, const F_View* except = nullptr);
// Posts a close request to every script window; none is current afterwards.
void CloseAllViews();
// Ends the hosted controls of every script window at once (each control's
// Dispose runs here): at the program's end the process is gone before the close
// requests are served.
void EndHostedControlsOfViews();
// Puts the form's centre on the screen's centre.
void CenterForm(forms::Form& form);
// Selects the whole text of a text element; nothing for other elements.
void SelectAllText(forms::Control& control);

}  // namespace qz
