#pragma once
// The plain read and assignment of an element property by name, after the
// element keyword table (MapElementProp): through the forms layer's property
// table, and for a name the element does not have, through the extra properties
// of the element's window under "<ID>_<name>".
#include <memory>
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz {

class F_View;

// The script window that holds the element; nullptr once it is gone.
std::shared_ptr<F_View> ElementView(const forms::Control& element);
// The element's ID: its tag before the first character 255.
std::string ElementId(const forms::Control& element);

// The value of the mapped property; the extra property under the name as the
// script wrote it when the element does not have it; "" when it cannot be read.
std::string ReadGenericProperty(forms::Control& element, std::string_view name);

// Assigns the mapped property. The value is handed over as text, which the
// property converts in the locale's number format; only the selection keywords
// and SCHRITTWEITE evaluate an expression. A property the element does not have
// becomes an extra property (true); false when the property cannot take the
// value, which then stays as it was.
bool WriteGenericProperty(forms::Control& element, std::string_view name, std::string_view value);

}  // namespace qz
