#include "window_commands/window_cmd/frame_follower.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <optional>

#include "window_commands/window_cmd/held_rect.h"
#include "windows/forms/form_units.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_state.h"

namespace qz {
namespace {

// The window manager answers a new window within this time; later changes of
// the frame are the user's or another command's. A window manager may frame a
// window in steps (a title bar first, the sizing handle once it read the size
// limits), so each step restarts the time.
constexpr int kFollowMs = 2000;
// A frame that keeps changing (a window manager fighting the size limits) is
// followed no further than this.
constexpr int kMostPlacements = 4;
const char* const kFollowerName = "qzFrameFollower";

// The living form of a window; nullptr once the form let it go.
forms::Form* FormOfWidget(const QObject* window) {
  for (const auto& [handle, form] : forms::Handles().forms) {
    if (form->Widget() == window) return form;
  }
  return nullptr;
}

// The window manager's part of the frame: a menu bar the window got meanwhile
// is no frame change, it grows the window.
QMargins WmFrameOf(const forms::Form& form) {
  return form.FrameMargins() - QMargins(0, form.ClientTop(), 0, 0);
}

class FrameFollower : public QObject {
 public:
  FrameFollower(forms::Form& form, const HeldRect& held)
      : QObject(form.Widget()),
        held_(held),
        placedWith_(WmFrameOf(form)),
        barWhenHeld_(form.ClientTop()) {
    setObjectName(QLatin1String(kFollowerName));
    form.Widget()->installEventFilter(this);
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &QObject::deleteLater);
    // The window manager sees a hidden window only once it is shown.
    if (form.Widget()->isVisible()) expiry_.start(kFollowMs);
  }

  // The held rectangle while the window still stands by a frame it no longer
  // has (a changed frame not yet followed); nullopt once it stands right.
  std::optional<HeldRect> AwaitingFrame(const forms::Form& form) const {
    if (WmFrameOf(form) == placedWith_) return std::nullopt;
    return HeldNow(form);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && placements_ == 0) expiry_.start(kFollowMs);
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
    forms::Form* form = FormOfWidget(parent());
    if (!form || placing_ || WmFrameOf(*form) == placedWith_) return false;
    placing_ = true;
    if (++placements_ < kMostPlacements) expiry_.start(kFollowMs);
    // Placed from the event loop: the window manager's own move is still being
    // delivered.
    QTimer::singleShot(0, this, [this] {
      placing_ = false;
      if (placements_ >= kMostPlacements) deleteLater();
      forms::Form* framed = FormOfWidget(parent());
      if (!framed) return;
      placedWith_ = WmFrameOf(*framed);
      if (forms::WindowStateOf(*framed) == forms::winstate::kNormal) {
        ApplyHeldRect(*framed, HeldNow(*framed), true);
      }
    });
    return false;
  }

 private:
  // A menu bar the window got since grows the held rectangle.
  HeldRect HeldNow(const forms::Form& form) const {
    HeldRect held = held_;
    held.height += forms::PxToMmY(form.ClientTop() - barWhenHeld_);
    return held;
  }

  HeldRect held_;
  QMargins placedWith_;
  int barWhenHeld_;  // the menu bar's height when the rectangle was held
  QTimer expiry_;
  bool placing_ = false;
  int placements_ = 0;
};

}  // namespace

std::optional<HeldRect> RectAwaitingFrame(const forms::Form& form) {
  const QWidget* window = form.Widget();
  if (!window) return std::nullopt;
  const auto* follower = dynamic_cast<const FrameFollower*>(
      window->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly));
  if (!follower) return std::nullopt;
  return follower->AwaitingFrame(form);
}

void KeepOuterRectWhenFramed(forms::Form& form, const HeldRect& held) {
  QWidget* window = form.Widget();
  if (!window || !window->isWindow()) return;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // A newer command's rectangle replaces an older one still waiting.
  if (QObject* older =
          window->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly)) {
    delete older;
  }
  new FrameFollower(form, held);
}

}  // namespace qz
