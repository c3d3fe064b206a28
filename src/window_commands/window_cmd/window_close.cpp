#include "window_commands/window_cmd/window_close.h"

#include "windows/view/view_functions.h"

namespace qz {

void CloseScriptWindow(F_View& view) {
  const std::string owner = view.IsChild;
  view.Form().Close(forms::unload::kProgram);
  ActivateView(owner);
}

}  // namespace qz
