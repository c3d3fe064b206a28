#pragma once
// The actions of the element property setter that are more than a plain
// assignment: look and state, order and focus, methods, pictures and drawing.
// Each takes the element, the assigned text and the element's ID; numbers in
// the text are expressions. A failing action raises the run time's error (438
// for an element that cannot do it) for the setter's caller to handle.
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz {

// A colour property set to ParseColor(value).
void SetColourProperty(forms::Control& element, std::string_view property, const std::string& value);
void SetTransparent(forms::Control& element, const std::string& value, const std::string& id);
void SetZPosition(forms::Control& element, const std::string& value, const std::string& id);
void Activate(forms::Control& element, const std::string& value, const std::string& id);
void SetPressed(forms::Control& element, const std::string& value, const std::string& id);
void SetSizingBorder(forms::Control& element, const std::string& value, const std::string& id);
void SetParentNumber(forms::Control& element, const std::string& value, const std::string& id);
void SetShield(forms::Control& element, const std::string& value, const std::string& id);
// The method of that name with the value as its one argument, none when empty.
void CallElementMethod(forms::Control& element, std::string_view method, const std::string& value);

// Lets the user move the element with the mouse while a button is held; returns
// when it is released.
void DragElement(forms::Control& element, const std::string& value, const std::string& id);

// Pictures and drawing on the element's surface (picture boxes and images).
void SetElementPicture(forms::Control& element, const std::string& value, const std::string& id);
void ApplyEffect(forms::Control& element, const std::string& value, const std::string& id);
void DrawPoint(forms::Control& element, const std::string& value, const std::string& id);
void DrawGrid(forms::Control& element, const std::string& value, const std::string& id);

}  // namespace qz
