#include "media/video/animation_view.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace qz {
namespace {

constexpr uint32_t kLastFrame = 0xFFFF;

QImage FrameImage(const AviClip& clip, int frame, bool transparent) {
  const auto& pixels = clip.frames[static_cast<size_t>(frame)];
  QImage image(reinterpret_cast<const uchar*>(pixels.data()), clip.width, clip.height,
               clip.width * 4, QImage::Format_ARGB32);
  if (!transparent) return image;
  QImage keyed = image.copy();
  const QRgb key = clip.firstPixel;
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      if (line[x] == key) line[x] = 0;
    }
  }
  return keyed;
}

}  // namespace

AnimationView::AnimationView(QWidget* parent, bool transparent, bool centre)
    : QWidget(parent), transparent_(transparent), centre_(centre) {
  connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

void AnimationView::SetClip(std::shared_ptr<const AviClip> clip) {
  timer_.stop();
  clip_ = std::move(clip);
  frame_ = 0;
  update();
}

void AnimationView::ClearClip() { SetClip(nullptr); }

void AnimationView::Play(uint32_t range, int32_t repeat) {
  if (!clip_) return;
  const int count = static_cast<int>(clip_->frames.size());
  const uint32_t from = range & 0xFFFF;
  const uint32_t to = range >> 16;
  first_ = static_cast<int>(std::min<uint32_t>(from, static_cast<uint32_t>(count - 1)));
  last_ = to == kLastFrame ? count - 1 : static_cast<int>(std::min<uint32_t>(to, static_cast<uint32_t>(count - 1)));
  if (last_ < first_) last_ = first_;
  repeatsLeft_ = repeat;
  frame_ = first_;
  update();
  if (repeat == 0) return;
  timer_.start(clip_->frameMs);
}

void AnimationView::Stop() { timer_.stop(); }

void AnimationView::Advance() {
  if (!clip_) {
    timer_.stop();
    return;
  }
  if (frame_ < last_) {
    ++frame_;
  } else if (repeatsLeft_ < 0 || --repeatsLeft_ > 0) {
    frame_ = first_;
  } else {
    timer_.stop();
  }
  update();
}

void AnimationView::paintEvent(QPaintEvent*) {
  if (!clip_ || clip_->frames.empty()) return;
  const int frame = std::clamp(frame_, 0, static_cast<int>(clip_->frames.size()) - 1);
  QPainter painter(this);
  const QPoint at = centre_ ? QPoint((width() - clip_->width) / 2, (height() - clip_->height) / 2)
                            : QPoint(0, 0);
  painter.drawImage(at, FrameImage(*clip_, frame, transparent_));
}

}  // namespace qz
