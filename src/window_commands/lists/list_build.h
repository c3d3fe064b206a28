#pragma once
// The list element being built by one list command, and the common part of
// the command that sets it up once it was found or created: ID, container,
// look, tag, tab stops, size and place, state, items, selection, removal,
// visibility, scroll extent and property list, in this order.
//
// Up to the selection a step that fails raises its script fault, which ends
// the command there (the steps done stay). From the first entry of option A
// on, a failing step is skipped and the next one runs.
#include "window_commands/lists/list_request.h"
#include "windows/forms/controls/control.h"

namespace qz {

class F_View;

struct ListBuild {
  F_View& window;
  forms::Control& element;
  bool isNew;
};

void BuildListElement(ListCmdRequest& request, const ListBuild& build);

}  // namespace qz
