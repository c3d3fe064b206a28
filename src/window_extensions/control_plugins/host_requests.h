#pragma once
// What a plug-in control asks of the host. A control raises its signal
// hostRequest(name, params) while it is inside a call of the host; the handler
// performs the request with the interpreter's services and writes the results
// into the list in place before the signal returns. Request names match without
// regard to case; "UserEvent" carries the real name in its first parameter and
// the results come back one place later, where the control put the arguments.
//
// An unknown request does nothing. A request that fails (too few parameters,
// one of a type it cannot take, a failing service) shows the error report
// "PlugIn-Ereignis <name>" and leaves every parameter as it was passed.
#include <QVariantList>
#include <string>

namespace qz {

void PluginHostRequest(const std::string& eventName, QVariantList& params);

}  // namespace qz
