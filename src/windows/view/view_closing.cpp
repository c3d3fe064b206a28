// Closing a script window: the "Schließen" routine may keep the window or the
// program; the parent becomes current; children are asked to close; and closing
// the last visible top-level window by hand during a run ends the program.
#include "core/run/program_end.h"
#include "core/state/sys_state.h"
#include "model/script/run_state.h"
#include "windows/events/event_dispatch.h"
#include "windows/forms/state/form_state.h"
#include "windows/view/f_view.h"
#include "windows/view/view_functions.h"
#include "windows/view/view_hotkey.h"

namespace qz {
namespace {

// Another script window that is visible, top-level and not closing.
bool OtherOpenTopLevelView(const F_View& closing) {
  for (const std::shared_ptr<F_View>& view : OpenViews()) {
    if (view.get() != &closing && view->Visible() && view->IsChild.empty() && !view->IsClosing) {
      return true;
    }
  }
  return false;
}

void CloseChildrenOf(const F_View& parent) {
  const std::string tag = parent.Tag();
  if (tag.empty()) return;
  for (const std::shared_ptr<F_View>& child : OpenViews()) {
    if (child.get() == &parent || child->IsChild != tag) continue;
    forms::DetachFromOwner(child->Form());
    child->IsChild.clear();
    child->Form().Post(forms::msg::kClose);
  }
}

}  // namespace

bool F_View::OnQueryUnload(int mode) {
  const std::shared_ptr<F_View> keep = shared_from_this();
  RunState& run = Run();
  SysStateRecord& state = SysState();
  run.gEndReason = static_cast<int16_t>(mode + 1);
  bool keepRunning = false;
  if (mode != forms::unload::kProgram) {
    state.KeepWindowOpen = false;
    state.KeepProgramRunning = false;
    FireViewEvent(*this,
                  "Schlie\xDF"
                  "en",
                  1);
    // Its routine may have unloaded the window itself: then it is gone and
    // nothing here may touch it again.
    if (!Open()) return true;
    if (run.gRunning) {
      if (state.KeepWindowOpen) {
        state.KeepWindowOpen = false;
        return true;
      }
      ActivateView(IsChild, this);
      keepRunning = state.KeepProgramRunning || OtherOpenTopLevelView(*this);
    }
  }
  IsClosing = true;
  SetWindowHotkey(*this, 0, 0);
  CloseChildrenOf(*this);
  colExtraCtlProps.Clear();
  hooked_ = false;
  if (mode != forms::unload::kProgram && !run.gOutsideCall && !keepRunning && run.gRunning) {
    QuitProgram(quitmode::kUserAbort);
  }
  return false;
}

}  // namespace qz
