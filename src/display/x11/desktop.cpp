#include "display/x11/desktop.h"

#include "display/x11/x11_desktop.h"
#include "platform/dialogs/dialogs.h"
#include "platform/runtime.h"

namespace qz {
namespace {

// The desktop where X11 does not serve: no windows, nothing done.
class NoDesktop final : public Desktop {
 public:
  bool Available() override { return false; }
  std::vector<WindowId> Children(WindowId) override { return {}; }
  WindowId Parent(WindowId) override { return kDesktopWindow; }
  bool Exists(WindowId) override { return false; }
  bool Visible(WindowId) override { return false; }
  std::string Title(WindowId) override { return {}; }
  std::string ClassName(WindowId) override { return {}; }
  std::optional<QRect> ClientRect(WindowId) override { return std::nullopt; }
  std::optional<QRect> FrameRect(WindowId) override { return std::nullopt; }
  WindowId WindowAt(QPoint) override { return 0; }
  WindowId ActiveWindow() override { return 0; }
  QSize ScreenSize() override { return {}; }
  QRect WorkArea() override { return {}; }
  bool HasState(WindowId, DesktopState) override { return false; }
  std::vector<unsigned long> Property32(WindowId, const std::string&, const std::string&) override {
    return {};
  }
  QImage Icon(WindowId, int) override { return {}; }
  bool Compositing() override { return false; }
  void MoveFrame(WindowId, const QRect&) override {}
  void Activate(WindowId) override {}
  void Close(WindowId) override {}
  void Iconify(WindowId) override {}
  void SetState(WindowId, DesktopState, bool) override {}
  void SetTitle(WindowId, const std::string&) override {}
  void SetOpacity(WindowId, int) override {}
  void SetMovable(WindowId, bool) override {}
  QPoint PointerPos() override { return {}; }
  void WarpPointer(QPoint) override {}
  void FakeButton(MouseButton, bool) override {}
  void SendButton(WindowId, MouseButton, bool, unsigned, QPoint) override {}
  void SetCursorHidden(bool) override {}
  void ConfinePointer(const std::optional<QRect>&) override {}
  void Beep() override { qz::Beep(); }
};

struct DesktopSlot {
  std::unique_ptr<Desktop> installed;
  std::unique_ptr<Desktop> own;
};

}  // namespace

Desktop& TheDesktop() {
  DesktopSlot& slot = CurrentState<DesktopSlot>();
  if (slot.installed) return *slot.installed;
  if (!slot.own) {
    slot.own = OpenX11Desktop();
    if (!slot.own) slot.own = std::make_unique<NoDesktop>();
  }
  return *slot.own;
}

Desktop* OpenedDesktop() {
  DesktopSlot& slot = CurrentState<DesktopSlot>();
  return slot.installed ? slot.installed.get() : slot.own.get();
}

void InstallDesktop(std::unique_ptr<Desktop> desktop) {
  CurrentState<DesktopSlot>().installed = std::move(desktop);
}

WindowId TopLevelOf(Desktop& desktop, WindowId window) {
  // The tree is finite, but a window that moves while we walk could make a
  // cycle appear; the bound keeps the walk short whatever the server says.
  for (int depth = 0; window != kDesktopWindow && depth < 1000; ++depth) {
    const WindowId parent = desktop.Parent(window);
    if (parent == kDesktopWindow) return window;
    window = parent;
  }
  return kDesktopWindow;
}

}  // namespace qz
