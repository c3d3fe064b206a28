#pragma once
// ActiveX elements: controls that a script places on its script windows with
// command 9, under the item ID "AX__" + the script's ID, whose host side answers
// Left, Top, Width, Height, Visible, Enabled and ToolTipText and whose control
// answers its own members. The ACTIVEX category reads the last control event and
// the members (control first, host second) and assigns them.
#include <string>

#include "platform/runtime.h"

namespace qz {

class clScriptLine;
class F_View;
class HostContainer;

struct ActiveXState {
  // The ID that command 9 handled last; the default ID of the ACTIVEX category.
  std::string gLastActiveXId;
};

inline ActiveXState& ActiveX() { return CurrentState<ActiveXState>(); }

// The container of the element "AX__" + id on the window; nullptr when none.
HostContainer* FindActiveXElement(F_View* view, const std::string& id);

void ActiveXCmd(clScriptLine& line);
// EREIGNIS, PARAMETERANZAHL, PARAMETER, PARAMETERNAME, or a member of the element.
std::string SubstActiveXProps(std::string id, const std::string& property, const std::string& args);
// PROPERTIES (assignments separated by CR LF or "¶"), or one member.
void SetActiveXProps(std::string id, const std::string& property, const std::string& value);

}  // namespace qz
