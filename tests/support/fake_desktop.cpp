#include "support/fake_desktop.h"

#include <algorithm>

namespace qz::test {
namespace {

std::string PointText(QPoint point) {
  return std::to_string(point.x()) + "," + std::to_string(point.y());
}

std::string RectText(const QRect& rect) {
  return PointText(rect.topLeft()) + " " + std::to_string(rect.width()) + "x" +
         std::to_string(rect.height());
}

const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::kLeft:
      return "left";
    case MouseButton::kMiddle:
      return "middle";
    case MouseButton::kRight:
      return "right";
  }
  return "?";
}

const char* StateName(DesktopState state) {
  switch (state) {
    case DesktopState::kMaximized:
      return "maximized";
    case DesktopState::kHidden:
      return "hidden";
    case DesktopState::kAbove:
      return "above";
    case DesktopState::kSkipTaskbar:
      return "skip-taskbar";
    case DesktopState::kDemandsAttention:
      return "attention";
  }
  return "?";
}

}  // namespace

FakeWindow& FakeDesktop::Add(FakeWindow window) {
  windows_.insert(windows_.begin(), std::move(window));
  return windows_.front();
}

FakeWindow* FakeDesktop::Find(WindowId id) {
  if (id == kDesktopWindow) return nullptr;
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [id](const FakeWindow& window) { return window.id == id; });
  return found == windows_.end() ? nullptr : &*found;
}

void FakeDesktop::Remove(WindowId id) {
  std::erase_if(windows_, [id](const FakeWindow& window) { return window.id == id; });
}

std::vector<WindowId> FakeDesktop::Children(WindowId parent) {
  std::vector<WindowId> children;
  for (const FakeWindow& window : windows_) {
    if (window.parent == parent) children.push_back(window.id);
  }
  return children;
}

WindowId FakeDesktop::Parent(WindowId window) {
  const FakeWindow* found = Find(window);
  return found ? found->parent : kDesktopWindow;
}

bool FakeDesktop::Visible(WindowId window) {
  const FakeWindow* found = Find(window);
  return found && found->visible;
}

std::string FakeDesktop::Title(WindowId window) {
  const FakeWindow* found = Find(window);
  if (!found) return {};
  return found->title.substr(0, kMaxWindowTitle);
}

std::string FakeDesktop::ClassName(WindowId window) {
  const FakeWindow* found = Find(window);
  return found ? found->className : std::string();
}

std::optional<QRect> FakeDesktop::ClientRect(WindowId window) {
  const FakeWindow* found = Find(window);
  if (!found) return std::nullopt;
  return found->client;
}

std::optional<QRect> FakeDesktop::FrameRect(WindowId window) {
  const FakeWindow* found = Find(window);
  if (!found) return std::nullopt;
  return found->client.marginsAdded(found->frame);
}

WindowId FakeDesktop::Deepest(WindowId parent, QPoint point) {
  for (WindowId child : Children(parent)) {
    const FakeWindow* window = Find(child);
    const QRect area =
        parent == kDesktopWindow ? window->client.marginsAdded(window->frame) : window->client;
    if (!window->visible || !area.contains(point)) continue;
    const WindowId below = Deepest(child, point);
    return below != 0 ? below : child;
  }
  return 0;
}

WindowId FakeDesktop::WindowAt(QPoint point) { return Deepest(kDesktopWindow, point); }

bool FakeDesktop::HasState(WindowId window, DesktopState state) {
  const FakeWindow* found = Find(window);
  return found && found->states.contains(state);
}

std::vector<unsigned long> FakeDesktop::Property32(WindowId window, const std::string& name,
                                                   const std::string&) {
  const FakeWindow* found = Find(window);
  if (window != kDesktopWindow && !found) return {};
  const auto& properties = window == kDesktopWindow ? rootProperties : found->properties;
  auto property = properties.find(name);
  return property == properties.end() ? std::vector<unsigned long>() : property->second;
}

QImage FakeDesktop::Icon(WindowId window, int) {
  const FakeWindow* found = Find(window);
  return found ? found->icon : QImage();
}

void FakeDesktop::MoveFrame(WindowId window, const QRect& frame) {
  log_.push_back("move " + std::to_string(window) + " " + RectText(frame));
  if (FakeWindow* found = Find(window)) {
    found->client = frame.marginsRemoved(found->frame);
  }
}

void FakeDesktop::Activate(WindowId window) {
  log_.push_back("activate " + std::to_string(window));
  if (Find(window)) active_ = window;
}

void FakeDesktop::Close(WindowId window) { log_.push_back("close " + std::to_string(window)); }

void FakeDesktop::Iconify(WindowId window) {
  log_.push_back("iconify " + std::to_string(window));
  if (FakeWindow* found = Find(window)) found->states.insert(DesktopState::kHidden);
}

void FakeDesktop::SetState(WindowId window, DesktopState state, bool on) {
  log_.push_back(std::string(on ? "state+ " : "state- ") + std::to_string(window) + " " +
                 StateName(state));
  FakeWindow* found = Find(window);
  if (!found) return;
  if (on) {
    found->states.insert(state);
  } else {
    found->states.erase(state);
  }
}

void FakeDesktop::SetTitle(WindowId window, const std::string& title) {
  log_.push_back("title " + std::to_string(window) + " " + title);
  if (FakeWindow* found = Find(window)) found->title = title;
}

void FakeDesktop::SetOpacity(WindowId window, int alpha) {
  log_.push_back("opacity " + std::to_string(window) + " " + std::to_string(alpha));
  if (FakeWindow* found = Find(window)) found->alpha = alpha;
}

void FakeDesktop::SetMovable(WindowId window, bool movable) {
  log_.push_back(std::string(movable ? "movable " : "fixed ") + std::to_string(window));
  if (FakeWindow* found = Find(window)) found->movable = movable;
}

void FakeDesktop::Lower(WindowId window) {
  log_.push_back("lower " + std::to_string(window));
  auto found = std::find_if(windows_.begin(), windows_.end(),
                            [window](const FakeWindow& w) { return w.id == window; });
  if (found == windows_.end()) return;
  FakeWindow moved = *found;
  windows_.erase(found);
  windows_.push_back(std::move(moved));
}

void FakeDesktop::SetMotifHints(WindowId window, const MotifHints& hints) {
  log_.push_back("motif " + std::to_string(window) + " " + std::to_string(hints.flags) + " " +
                 std::to_string(hints.functions) + " " + std::to_string(hints.decorations));
  if (FakeWindow* found = Find(window)) found->motif = hints;
}

unsigned long FakeDesktop::AtomNumber(const std::string& name) {
  return atoms_.emplace(name, atoms_.size() + 1).first->second;
}

void FakeDesktop::WarpPointer(QPoint point) {
  log_.push_back("warp " + PointText(point));
  pointer_ = point;
}

void FakeDesktop::FakeButton(MouseButton button, bool press) {
  log_.push_back(std::string(press ? "press " : "release ") + ButtonName(button));
}

void FakeDesktop::SendButton(WindowId window, MouseButton button, bool press, unsigned flags,
                             QPoint inWindow) {
  std::string text =
      "send " + std::to_string(window) + (press ? " press " : " release ") + ButtonName(button);
  if (flags & clickflag::kShift) text += " shift";
  if (flags & clickflag::kCtrl) text += " ctrl";
  log_.push_back(text + " " + PointText(inWindow));
}

void FakeDesktop::SetCursorHidden(bool hidden) {
  if (hidden != cursorHidden_) log_.push_back(hidden ? "hide cursor" : "show cursor");
  cursorHidden_ = hidden;
}

void FakeDesktop::ConfinePointer(const std::optional<QRect>& area) {
  if (area != confined_) log_.push_back(area ? "confine " + RectText(*area) : "release");
  confined_ = area;
}

}  // namespace qz::test
