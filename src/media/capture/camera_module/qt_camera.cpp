// The camera module: the real camera through Qt Multimedia, one QCamera in a capture session with
// an image capture for single frames (made synchronous with a time limit), a
// QVideoWidget inside the host element for the preview and a QMediaRecorder for
// recordings. A camera that fails or goes away ends preview and recording; the
// script then reads the state as off.
#include <QCamera>
#include <QCameraFormat>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>
#include <algorithm>
#include <type_traits>

#include "media/capture/camera_module.h"

namespace qz {
namespace {

class QtCamera : public CaptureBackend {
 public:
  ~QtCamera() override { Disconnect(); }

  std::string DeviceName(int index) override {
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (index < 0 || index >= devices.size()) return {};
    return devices.at(index).description().toStdString();
  }

  bool Connect(int index) override {
    Disconnect();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (index < 0 || index >= devices.size()) return false;
    camera_ = std::make_unique<QCamera>(devices.at(index));
    imageCapture_ = std::make_unique<QImageCapture>();
    recorder_ = std::make_unique<QMediaRecorder>();
    session_ = std::make_unique<QMediaCaptureSession>();
    session_->setCamera(camera_.get());
    session_->setImageCapture(imageCapture_.get());
    session_->setRecorder(recorder_.get());
    QObject::connect(camera_.get(), &QCamera::errorOccurred, camera_.get(),
                     [this](QCamera::Error error) {
                       if (error != QCamera::NoError) StopPreview();
                     });
    camera_->start();
    return true;
  }

  void Disconnect() override {
    StopPreview();
    if (recorder_) recorder_->stop();
    session_.reset();
    recorder_.reset();
    imageCapture_.reset();
    camera_.reset();
  }
  bool Connected() const override { return camera_ != nullptr; }
  QSize FrameSize() const override {
    return camera_ ? camera_->cameraFormat().resolution() : QSize();
  }

  std::vector<QSize> FrameSizes() const override {
    std::vector<QSize> sizes;
    if (!camera_) return sizes;
    for (const QCameraFormat& format : camera_->cameraDevice().videoFormats()) {
      if (std::find(sizes.begin(), sizes.end(), format.resolution()) == sizes.end()) {
        sizes.push_back(format.resolution());
      }
    }
    return sizes;
  }
  bool SetFrameSize(QSize size) override {
    if (!camera_) return false;
    for (const QCameraFormat& format : camera_->cameraDevice().videoFormats()) {
      if (format.resolution() == size) {
        camera_->setCameraFormat(format);
        return true;
      }
    }
    return false;
  }

  QImage GrabFrame(int limitMs) override {
    if (!camera_) return {};
    StopPreview();
    QEventLoop loop;
    QImage frame;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(imageCapture_.get(), &QImageCapture::imageCaptured, &loop,
                     [&](int, const QImage& image) {
                       frame = image;
                       loop.quit();
                     });
    QObject::connect(imageCapture_.get(), &QImageCapture::errorOccurred, &loop,
                     [&] { loop.quit(); });
    limit.start(limitMs);
    QElapsedTimer clock;
    clock.start();
    // The camera needs a moment after starting before it can give a frame.
    while (!imageCapture_->isReadyForCapture() && clock.elapsed() < limitMs) {
      loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    if (!imageCapture_->isReadyForCapture()) return {};
    imageCapture_->capture();
    if (frame.isNull() && limit.isActive()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return frame;
  }

  void StartPreview(QWidget& host, int) override {
    StopPreview();
    if (!camera_) return;
    // Qt shows the frames as they come; the preview rate cannot slow it down.
    view_ = new QVideoWidget(&host);
    view_->setGeometry(host.rect());
    session_->setVideoOutput(view_);
    view_->show();
    camera_->start();
  }
  void StopPreview() override {
    if (session_) session_->setVideoOutput(nullptr);
    if (view_) delete view_.data();
    view_ = nullptr;
  }
  bool Previewing() const override { return !view_.isNull() && camera_ && camera_->isActive(); }
  int64_t FramesShown() const override { return 0; }

  bool StartRecording(const QString& file) override {
    if (!recorder_) return false;
    recorder_->setOutputLocation(QUrl::fromLocalFile(file));
    recorder_->record();
    return recorder_->recorderState() == QMediaRecorder::RecordingState;
  }
  void StopRecording() override {
    if (recorder_) recorder_->stop();
  }
  bool Recording() const override {
    return recorder_ && recorder_->recorderState() == QMediaRecorder::RecordingState;
  }

 private:
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QImageCapture> imageCapture_;
  std::unique_ptr<QMediaRecorder> recorder_;
  std::unique_ptr<QMediaCaptureSession> session_;
  QPointer<QVideoWidget> view_;
};

}  // namespace

}  // namespace qz

extern "C" __attribute__((visibility("default"))) qz::CaptureBackend* QuazorMakeCamera(int version) {
  static_assert(std::is_same_v<decltype(QuazorMakeCamera), qz::MakeCameraFunction>);
  return version == qz::kCameraModuleVersion ? new qz::QtCamera() : nullptr;
}
