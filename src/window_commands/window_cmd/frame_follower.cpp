#include "window_commands/window_cmd/frame_follower.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "window_commands/window_cmd/held_rect.h"
#include "windows/forms/handles.h"
#include "windows/forms/state/form_state.h"

namespace qz {
namespace {

// The window manager answers a new window within this time after it mapped
// it; later changes of the frame are the user's or another command's. The time
// starts at the map, not at show(): a busy window manager may take seconds to
// handle the map request, and frames the window only then. A window manager may
// frame a window in steps (a title bar first, the sizing handle once it read the
// size limits), so each step restarts the time.
constexpr int kFollowMs = 2000;
// A frame that keeps changing (a window manager fighting the size limits) is
// followed no further than this.
constexpr int kMostPlacements = 4;
const char* const kFollowerName = "qzFrameFollower";

class FrameFollower : public QObject {
 public:
  FrameFollower(forms::Form& form, const HeldRect& held, bool placeOnceMapped)
      : QObject(form.Widget()),
        held_(held),
        placedWith_(form.PlacedFrame()),
        placeOnceMapped_(placeOnceMapped) {
    setObjectName(QLatin1String(kFollowerName));
    form.Widget()->installEventFilter(this);
    expiry_.setSingleShot(true);
    connect(&expiry_, &QTimer::timeout, this, &QObject::deleteLater);
    // The window manager sees a hidden window only once it is shown.
    if (form.Widget()->isVisible()) AwaitMap();
  }

  QMargins PlacedWith() const { return placedWith_; }
  // The outer rectangle the window keeps; a menu bar it got since lies inside.
  const HeldRect& Held() const { return held_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent()) {
      // A window manager that frames a window around its client area where it
      // stands moves nothing: the map is the moment to compare.
      if (event->type() == QEvent::Expose && StartOnceMapped()) FollowNewFrame(placeOnceMapped_);
      return false;
    }
    if (event->type() == QEvent::Show) AwaitMap();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) FollowNewFrame();
    return false;
  }

 private:
  void FollowNewFrame(bool always = false) {
    forms::Form* form = forms::FormOfWidget(parent());
    if (!form || placing_ || (!always && form->WmFrame() == placedWith_)) return;
    placing_ = true;
    if (++placements_ < kMostPlacements) expiry_.start(kFollowMs);
    // Placed from the event loop: the window manager's own move is still being
    // delivered.
    QTimer::singleShot(0, this, [this] {
      placing_ = false;
      if (placements_ >= kMostPlacements) deleteLater();
      forms::Form* framed = forms::FormOfWidget(parent());
      if (!framed) return;
      if (forms::WindowStateOf(*framed) == forms::winstate::kNormal) {
        ApplyHeldRect(*framed, held_, true);
        placedWith_ = framed->PlacedFrame();
      } else {
        placedWith_ = framed->WmFrame();
      }
    });
  }

  // The native window is exposed once the window manager has mapped it (after
  // it framed it).
  void AwaitMap() {
    QWindow* native = static_cast<QWidget*>(parent())->windowHandle();
    if (!native) return;
    native->installEventFilter(this);
    StartOnceMapped();
  }

  // True when the time started now.
  bool StartOnceMapped() {
    const QWindow* native = static_cast<QWidget*>(parent())->windowHandle();
    if (placements_ > 0 || expiry_.isActive() || !native || !native->isExposed()) return false;
    expiry_.start(kFollowMs);
    return true;
  }

  HeldRect held_;
  QMargins placedWith_;
  QTimer expiry_;
  bool placing_ = false;
  int placements_ = 0;
  // Placed again once the window manager mapped the window, whatever frame.
  bool placeOnceMapped_ = false;
};

}  // namespace

HeldRect RectToStartFrom(const forms::Form& form) {
  // The frame is read once: the window manager may set it between two reads.
  const QMargins frame = form.WmFrame();
  const QWidget* window = form.Widget();
  const auto* follower = window ? dynamic_cast<const FrameFollower*>(window->findChild<QObject*>(
                                      QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly))
                                : nullptr;
  if (follower && frame != follower->PlacedWith()) return follower->Held();
  return OuterRectMmIn(form, frame);
}

void SetWindowStateKeepingPlace(forms::Form& form, int16_t state) {
  const std::optional<QRectF> normalOuter = form.NormalOuterTwips();
  const bool restores = state == forms::winstate::kNormal &&
                        forms::WindowStateOf(form) == forms::winstate::kMaximized;
  forms::SetWindowStateOf(form, state);
  // A window manager that frames the restored window otherwise than the frame
  // it was placed by (one it took anew while maximised) has the follower place
  // it again.
  if (restores && normalOuter && forms::WindowStateOf(form) == forms::winstate::kNormal) {
    // A hidden window rebuilt while maximised is mapped where the window
    // manager takes its place for the frame's corner.
    const bool hidden = form.Widget() && !form.Widget()->isVisible();
    KeepOuterRectWhenFramed(form, HeldRectOfTwips(*normalOuter), hidden);
  }
}

void KeepOuterRectWhenFramed(forms::Form& form, const HeldRect& held, bool placeOnceMapped) {
  QWidget* window = form.Widget();
  if (!window || !window->isWindow()) return;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // A newer command's rectangle replaces an older one still waiting.
  if (QObject* older =
          window->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly)) {
    delete older;
  }
  new FrameFollower(form, held, placeOnceMapped);
}

}  // namespace qz
