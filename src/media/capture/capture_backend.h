#pragma once
// A video-capture device as the capture object uses it: list, connect, grab one
// frame, show a live preview inside a widget, record to a file. The real
// backend uses Qt Multimedia (GStreamer's v4l2src on Linux) in the camera
// module, opened on first use (camera_module.h); QUAZOR_CAMERA=fake
// selects a camera that draws a 320 x 240 test pattern at 15 frames a second,
// so tests and machines without a camera can use every path.
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace qz {

class CaptureBackend {
 public:
  virtual ~CaptureBackend() = default;
  // The description of device index (from 0); "" when there is none.
  virtual std::string DeviceName(int index) = 0;
  virtual bool Connect(int index) = 0;
  virtual void Disconnect() = 0;
  virtual bool Connected() const = 0;
  virtual QSize FrameSize() const = 0;
  // The frame sizes the connected device offers, and the choice of one.
  virtual std::vector<QSize> FrameSizes() const = 0;
  virtual bool SetFrameSize(QSize size) = 0;
  // One frame, waiting at most limitMs; a null image when none came in time.
  virtual QImage GrabFrame(int limitMs) = 0;
  // Shows the live picture filling host, a new frame every rateMs.
  virtual void StartPreview(QWidget& host, int rateMs) = 0;
  virtual void StopPreview() = 0;
  virtual bool Previewing() const = 0;
  // The frames the preview has shown since it started.
  virtual int64_t FramesShown() const = 0;
  virtual bool StartRecording(const QString& file) = 0;
  virtual void StopRecording() = 0;
  virtual bool Recording() const = 0;
};

std::unique_ptr<CaptureBackend> MakeFakeCamera();
std::unique_ptr<CaptureBackend> MakeQtCamera();
// The fake when QUAZOR_CAMERA is "fake", else the real one.
std::unique_ptr<CaptureBackend> MakeCaptureBackend();

}  // namespace qz
