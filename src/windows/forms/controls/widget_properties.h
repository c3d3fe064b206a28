#pragma once
// The properties that forms and controls share through their widget: enabled
// state, text and background colour (as red + 256 * green + 65536 * blue), the
// font and the tool tip. Values are Windows-1252 text as for every property by
// name; a name that is none of these answers "no such property".
#include <QWidget>
#include <string>
#include <string_view>

#include "windows/forms/controls/control.h"

namespace qz::forms {

PropResult GetWidgetProperty(const QWidget* widget, std::string_view name, std::string& value);
PropResult SetWidgetProperty(QWidget* widget, std::string_view name, std::string_view value);

}  // namespace qz::forms
