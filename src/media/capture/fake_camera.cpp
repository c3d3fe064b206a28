// The fake camera: a test pattern of colour bars with a moving stripe, one new
// frame every 1/15 s. The preview is a label child of the host widget that a
// timer refreshes at the preview rate; recording writes nothing but keeps the
// state a script can read.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "media/capture/capture_backend.h"

namespace qz {
namespace {

constexpr QSize kFakeFrameSize(320, 240);
constexpr QSize kFakeSmallSize(160, 120);
constexpr int kFakeFrameMs = 1000 / 15;

// Drawn at 320 x 240 and scaled to the chosen size.
QImage FakeFrame(int64_t number, QSize size) {
  QImage frame(kFakeFrameSize, QImage::Format_RGB32);
  static const QColor bars[] = {Qt::white,   Qt::yellow, Qt::cyan, Qt::green,
                                Qt::magenta, Qt::red,    Qt::blue, Qt::black};
  QPainter painter(&frame);
  const int barWidth = kFakeFrameSize.width() / 8;
  for (int i = 0; i < 8; ++i) painter.fillRect(i * barWidth, 0, barWidth, 200, bars[i]);
  painter.fillRect(0, 200, kFakeFrameSize.width(), 40, Qt::darkGray);
  painter.fillRect(static_cast<int>(number % 32) * 10, 200, 10, 40, Qt::white);
  painter.end();
  return size == kFakeFrameSize ? frame : frame.scaled(size);
}

class FakeCamera : public CaptureBackend {
 public:
  FakeCamera() { clock_.start(); }
  ~FakeCamera() override { StopPreview(); }

  std::string DeviceName(int index) override { return index == 0 ? "Testbild-Kamera" : ""; }
  bool Connect(int index) override { return connected_ = index == 0; }
  void Disconnect() override {
    StopPreview();
    recording_ = false;
    connected_ = false;
  }
  bool Connected() const override { return connected_; }
  QSize FrameSize() const override { return connected_ ? size_ : QSize(); }
  std::vector<QSize> FrameSizes() const override {
    return connected_ ? std::vector<QSize>{kFakeSmallSize, kFakeFrameSize} : std::vector<QSize>{};
  }
  bool SetFrameSize(QSize size) override {
    if (!connected_ || (size != kFakeSmallSize && size != kFakeFrameSize)) return false;
    size_ = size;
    return true;
  }

  QImage GrabFrame(int limitMs) override {
    if (!connected_ || limitMs <= 0) return {};
    StopPreview();
    return FakeFrame(clock_.elapsed() / kFakeFrameMs, size_);
  }

  void StartPreview(QWidget& host, int rateMs) override {
    StopPreview();
    if (!connected_) return;
    view_ = new QLabel(&host);
    view_->setScaledContents(true);
    view_->setGeometry(host.rect());
    view_->show();
    shown_ = 0;
    timer_ = new QTimer(view_);
    QObject::connect(timer_, &QTimer::timeout, view_, [this] { ShowFrame(); });
    timer_->start(std::max(1, rateMs));
    ShowFrame();
  }
  void StopPreview() override {
    if (view_) delete view_.data();
    view_ = nullptr;
  }
  bool Previewing() const override { return !view_.isNull(); }
  int64_t FramesShown() const override { return shown_; }

  bool StartRecording(const QString&) override { return recording_ = connected_; }
  void StopRecording() override { recording_ = false; }
  bool Recording() const override { return recording_; }

 private:
  void ShowFrame() {
    if (!view_) return;
    view_->setPixmap(QPixmap::fromImage(FakeFrame(clock_.elapsed() / kFakeFrameMs, size_)));
    ++shown_;
  }

  QElapsedTimer clock_;
  bool connected_ = false;
  QSize size_ = kFakeFrameSize;
  bool recording_ = false;
  QPointer<QLabel> view_;
  QTimer* timer_ = nullptr;
  int64_t shown_ = 0;
};

}  // namespace

std::unique_ptr<CaptureBackend> MakeFakeCamera() { return std::make_unique<FakeCamera>(); }

std::unique_ptr<CaptureBackend> MakeCaptureBackend() {
  const char* choice = std::getenv("QUAZOR_CAMERA");
  if (choice && std::strcmp(choice, "fake") == 0) return MakeFakeCamera();
  return MakeQtCamera();
}

}  // namespace qz
