#include "windows/view/view_hotkey.h"

#include <memory>

#include "core/views/view_registry.h"
#include "display/x11/global_hotkeys.h"
#include "windows/forms/form_messages.h"
#include "windows/service/global_atoms.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

void ReleaseViewHotkey(F_View& view) {
  if (view.iAtom == 0) return;
  UngrabGlobalHotkey(view.iAtom);
  DeleteGlobalAtom(view.iAtom);
  view.iAtom = 0;
}

}  // namespace

bool SetWindowHotkey(F_View& view, int32_t key, int32_t modifiers) {
  // One hotkey a window: a new one takes the old one's place.
  ReleaseViewHotkey(view);
  if (key == 0) return false;
  view.iAtom = static_cast<int16_t>(AddGlobalAtom("HotKey" + view.Tag()));
  return view.iAtom != 0 && GrabGlobalHotkey(view.iAtom, key, modifiers);
}

void SendHotkeyToViews(int32_t id) {
  // A copy: the message's event may load or unload windows.
  const std::vector<std::shared_ptr<ScriptView>> views = Views().gViews;
  for (const std::shared_ptr<ScriptView>& loaded : views) {
    auto* view = dynamic_cast<F_View*>(loaded.get());
    if (view && view->iAtom != 0 && view->iAtom == id) view->Form().Post(forms::msg::kHotkey, id);
  }
}

}  // namespace qz
