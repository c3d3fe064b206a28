#pragma once
// A desktop of made-up windows for unit tests: a tree of windows with titles,
// classes, visibility, rectangles, states and properties, a pointer, and a log
// of every request and click in the order they came. Install it with
// InstallDesktop(std::make_unique<FakeDesktop>(...)) and keep the pointer.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "display/x11/desktop.h"

namespace qz::test {

struct FakeWindow {
  WindowId id = 0;
  WindowId parent = kDesktopWindow;
  std::string title;
  std::string className;
  bool visible = true;
  QRect client;    // screen pixels
  QMargins frame;  // around a top-level window's client area
  std::set<DesktopState> states;
  std::map<std::string, std::vector<unsigned long>> properties;
  int alpha = 255;
  bool movable = true;
  std::optional<MotifHints> motif;
  QImage icon;
};

class FakeDesktop final : public Desktop {
 public:
  explicit FakeDesktop(QSize screen = {1024, 768}) : screen_(screen) {}

  // Adds a window above the ones added before it (it becomes the first child).
  FakeWindow& Add(FakeWindow window);
  FakeWindow* Find(WindowId id);
  void Remove(WindowId id);
  void SetActive(WindowId id) { active_ = id; }
  void SetPointer(QPoint point) { pointer_ = point; }

  // Requests and input in order: "move 7 10,20 300x200", "close 7",
  // "press left", "send 7 press left shift 5,6", "warp 38,76", ...
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool CursorHidden() const { return cursorHidden_; }
  const std::optional<QRect>& Confinement() const { return confined_; }

  bool Available() override { return true; }
  std::vector<WindowId> Children(WindowId parent) override;
  WindowId Parent(WindowId window) override;
  bool Exists(WindowId window) override { return Find(window) != nullptr; }
  bool Visible(WindowId window) override;
  std::string Title(WindowId window) override;
  std::string ClassName(WindowId window) override;
  std::optional<QRect> ClientRect(WindowId window) override;
  std::optional<QRect> FrameRect(WindowId window) override;
  WindowId WindowAt(QPoint point) override;
  WindowId ActiveWindow() override { return active_; }
  QSize ScreenSize() override { return screen_; }
  QRect WorkArea() override { return workArea_.isNull() ? QRect(QPoint(), screen_) : workArea_; }
  void SetWorkArea(const QRect& area) { workArea_ = area; }
  bool HasState(WindowId window, DesktopState state) override;
  std::vector<unsigned long> Property32(WindowId window, const std::string& name,
                                        const std::string& type) override;
  QImage Icon(WindowId window, int size) override;
  bool Compositing() override { return compositing_; }
  void SetCompositing(bool on) { compositing_ = on; }

  void MoveFrame(WindowId window, const QRect& frame) override;
  void Activate(WindowId window) override;
  void Close(WindowId window) override;
  void Iconify(WindowId window) override;
  void SetState(WindowId window, DesktopState state, bool on) override;
  void SetTitle(WindowId window, const std::string& title) override;
  void SetOpacity(WindowId window, int alpha) override;
  void SetMovable(WindowId window, bool movable) override;
  void Lower(WindowId window) override;
  void SetMotifHints(WindowId window, const MotifHints& hints) override;
  // Atoms are numbered in the order they are first asked for, from 1.
  unsigned long AtomNumber(const std::string& name) override;

  QPoint PointerPos() override { return pointer_; }
  void WarpPointer(QPoint point) override;
  void FakeButton(MouseButton button, bool press) override;
  void SendButton(WindowId window, MouseButton button, bool press, unsigned flags,
                  QPoint inWindow) override;
  void SetCursorHidden(bool hidden) override;
  void ConfinePointer(const std::optional<QRect>& area) override;
  void Beep() override { log_.push_back("beep"); }

 private:
  WindowId Deepest(WindowId parent, QPoint point);

  QSize screen_;
  QRect workArea_;
  std::vector<FakeWindow> windows_;  // topmost first among siblings
  WindowId active_ = 0;
  QPoint pointer_;
  bool cursorHidden_ = false;
  bool compositing_ = false;
  std::optional<QRect> confined_;
  std::vector<std::string> log_;
  std::map<std::string, unsigned long> atoms_;

 public:
  // The desktop's own properties (window 0): _NET_CLIENT_LIST_STACKING, ...
  std::map<std::string, std::vector<unsigned long>> rootProperties;
};

}  // namespace qz::test
