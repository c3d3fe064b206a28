#pragma once
// The element that plays an animation clip: a child widget with a timer that
// shows the frames of an AviClip in turn, at the top left or centred, with the
// first pixel's colour left out when transparent (the owner shows through).
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "media/video/avi_clip.h"

namespace qz {

class AnimationView final : public QWidget {
 public:
  AnimationView(QWidget* parent, bool transparent, bool centre);

  void SetClip(std::shared_ptr<const AviClip> clip);
  void ClearClip();
  bool HasClip() const { return clip_ != nullptr; }
  // range: the first frame in the low word, the last in the high word (0xFFFF:
  // the clip's last); repeat: how often, -1 without end.
  void Play(uint32_t range, int32_t repeat);
  void Stop();
  bool Playing() const { return timer_.isActive(); }
  int CurrentFrame() const { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Advance();

  std::shared_ptr<const AviClip> clip_;
  bool transparent_;
  bool centre_;
  QTimer timer_;
  int frame_ = 0;
  int first_ = 0;
  int last_ = 0;
  int32_t repeatsLeft_ = -1;
};

}  // namespace qz
