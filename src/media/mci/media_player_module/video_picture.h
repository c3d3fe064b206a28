#pragma once
// The widget a video shows in: it takes the frames of a player through a video
// sink and paints the latest one scaled to its own size (full screen: to the
// screen, in its aspect, on black). It is a plain widget, so a video inside a
// script window needs no native window of its own and leaves the window's
// geometry alone.
#include <QImage>
#include <QVideoSink>
#include <QWidget>

namespace qz {

class VideoPicture final : public QWidget {
 public:
  explicit VideoPicture(QWidget* parent);
  QVideoSink* Sink() { return &sink_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVideoSink sink_;
  QImage frame_;
};

}  // namespace qz
