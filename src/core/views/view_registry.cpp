#include "core/views/view_registry.h"

namespace qz {
namespace {

std::optional<QPoint> ScriptViewScreenToClient(int64_t window, QPoint screen) {
  for (const std::shared_ptr<ScriptView>& view : Views().gViews) {
    if (view->Handle() == window) return view->MapFromGlobal(screen);
  }
  return std::nullopt;
}

}  // namespace

ViewState::ViewState()
    : CreateView([] { return std::shared_ptr<ScriptView>(); }),
      SetCurrForm([](ScriptView*) {}),
      CursorPos([] { return QPoint(); }),
      ScreenToClient(ScriptViewScreenToClient) {}

ViewState& Views() { return CurrentState<ViewState>(); }

bool AnyViewVisible() {
  for (const std::shared_ptr<ScriptView>& view : Views().gViews) {
    if (view && view->Visible()) return true;
  }
  return false;
}

}  // namespace qz
