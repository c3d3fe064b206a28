#include "window_sysvars/windows/window_animation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "windows/forms/form.h"
#include "windows/forms/handles.h"

namespace qz {
namespace {

constexpr int kAnimationStepMs = 10;

// The part of the window shown at the fraction 0..1 of the way.
QRect ShownPart(QSize size, double shown, int32_t flags) {
  const int width = static_cast<int>(std::lround(size.width() * shown));
  const int height = static_cast<int>(std::lround(size.height() * shown));
  if ((flags & animate::kCentre) != 0) {
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
  }
  QRect part(QPoint(0, 0), size);
  if ((flags & animate::kLeftToRight) != 0) part.setWidth(width);
  if ((flags & animate::kRightToLeft) != 0) part.setLeft(size.width() - width);
  if ((flags & animate::kTopToBottom) != 0) part.setHeight(height);
  if ((flags & animate::kBottomToTop) != 0) part.setTop(size.height() - height);
  return part;
}

// A region that shows nothing: an empty region would remove the mask instead.
QRegion ShownRegion(const QRect& part) {
  return part.isEmpty() ? QRegion(QRect(-1, -1, 1, 1)) : QRegion(part);
}

class WindowAnimation {
 public:
  WindowAnimation(forms::Form& form, int32_t flags)
      : handle_(form.Handle()),
        widget_(form.Widget()),
        flags_(flags),
        opacity_(widget_->windowOpacity()),
        mask_(widget_->mask()) {}

  bool Alive() const { return widget_ && forms::FormByHandle(handle_) != nullptr; }

  void Step(double shown) {
    if ((flags_ & animate::kBlend) != 0) {
      widget_->setWindowOpacity(opacity_ * shown);
    } else {
      widget_->setMask(ShownRegion(ShownPart(widget_->size(), shown, flags_)));
    }
  }

  void Restore() {
    widget_->setWindowOpacity(opacity_);
    if (mask_.isEmpty()) {
      widget_->clearMask();
    } else {
      widget_->setMask(mask_);
    }
  }

 private:
  int64_t handle_;
  QPointer<QWidget> widget_;
  int32_t flags_;
  double opacity_;
  QRegion mask_;
};

bool Animates(int32_t flags) {
  return (flags & (animate::kBlend | animate::kCentre | animate::kLeftToRight |
                   animate::kRightToLeft | animate::kTopToBottom | animate::kBottomToTop)) != 0;
}

void FinishShow(forms::Form& form, int32_t flags) {
  if ((flags & animate::kActivate) == 0 || !form.Widget()) return;
  form.Widget()->raise();
  form.Widget()->activateWindow();
}

}  // namespace

void AnimateWindow(forms::Form& form, int32_t flags, int durationMs) {
  if (!form.Widget()) return;
  const bool hide = (flags & animate::kHide) != 0;
  if (hide != form.Visible()) return;
  const int64_t handle = form.Handle();
  WindowAnimation animation(form, flags);
  const bool animated = Animates(flags) && durationMs > 0;
  if (!hide) {
    if (animated) animation.Step(0);
    form.Show();
  }
  if (animated) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 elapsed = 0; elapsed < durationMs; elapsed = clock.elapsed()) {
      const double way = static_cast<double>(elapsed) / durationMs;
      animation.Step(hide ? 1 - way : way);
      QCoreApplication::processEvents();
      if (!animation.Alive()) return;
      QThread::msleep(kAnimationStepMs);
    }
  }
  if (!animation.Alive()) return;
  forms::Form* alive = forms::FormByHandle(handle);
  if (hide) alive->Hide();
  animation.Restore();
  if (!hide) FinishShow(*alive, flags);
}

}  // namespace qz
