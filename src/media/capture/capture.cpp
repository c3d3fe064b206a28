#include "media/capture/capture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTimer>
#include <cmath>

#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "reader/file_search.h"

namespace qz {
namespace {

const char* const kWebcamTitle = "Webcam-Bild";

struct CaptureHolder {
  std::unique_ptr<clCapture> gCapture;
};

CaptureHolder& Holder() { return CurrentState<CaptureHolder>(); }

// The boxes of a failing window or device appear only while a run is active.
void ReportCaptureFailure(const std::string& text) {
  if (Run().gRunning) ShowRuntimeError(text, kWebcamTitle);
}

int32_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

clCapture::clCapture(std::unique_ptr<CaptureBackend> backend) : backend_(std::move(backend)) {
  recordLimit_.setSingleShot(true);
  QObject::connect(&recordLimit_, &QTimer::timeout, [this] { backend_->StopRecording(); });
}

clCapture::~clCapture() { CloseCapWnd(); }

int32_t clCapture::Create(bool ReCreate, QWidget* ThePic) {
  if (ReCreate || !window_) {
    const int32_t wasBound = bound_;
    CloseCapWnd();
    // The window is made without a device: only binding one can fail, and
    // that step reports it.
    window_ = true;
    host_ = ThePic;
    params_.thread = true;
    if (wasBound != 0) BindDriver(wasBound - 1, true);
    previewRateMs_ = 66;
  }
  return window_ ? 1 : 0;
}

int32_t clCapture::BindDriver(int32_t index, bool ReCreate) {
  if (bound_ == index + 1 && !ReCreate) return bound_;
  UnBind();
  if (window_ && backend_->Connect(index)) {
    bound_ = index + 1;
  } else {
    ReportCaptureFailure("Capture-Ger\xE4t " + std::to_string(index) +
                         " konnte nicht eingebunden werden");
  }
  return bound_;
}

void clCapture::UnBind() {
  if (bound_ != 0) backend_->Disconnect();
  bound_ = 0;
  scaled_ = false;
}

void clCapture::CloseCapWnd() {
  UnBind();
  window_ = false;
  host_ = nullptr;
}

std::string clCapture::DriverName(int32_t index) { return backend_->DeviceName(index); }

std::string clCapture::CurrentDriverName() {
  return bound_ != 0 ? backend_->DeviceName(bound_ - 1) : std::string();
}

QImage clCapture::GetWebcamPicture(int32_t index) {
  if (Create(false, nullptr) == 0) return {};
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QImage frame;
  if (BindDriver(index, false) != 0) frame = backend_->GrabFrame(kFrameTimeLimitMs);
  QGuiApplication::restoreOverrideCursor();
  return frame;
}

void clCapture::StartRecord() {
  if (bound_ == 0 || aviFile_.empty()) return;
  const std::optional<std::string> path = MapPath(aviFile_);
  if (!path || !backend_->StartRecording(QString::fromStdString(*path))) return;
  if (params_.withTimeLimit && params_.timeLimit > 0) {
    recordLimit_.start(params_.timeLimit * 1000);
  }
}

void clCapture::StartPreview() {
  if (!window_ || bound_ == 0) return;
  scaled_ = true;
  if (host_) backend_->StartPreview(*host_, previewRateMs_);
}

bool clCapture::SetPreviewRate(int32_t rateMs) {
  if (!window_ || rateMs <= 0) return false;
  previewRateMs_ = rateMs;
  if (backend_->Previewing() && host_) backend_->StartPreview(*host_, previewRateMs_);
  return true;
}

void clCapture::SetRecordRate(int32_t rateMs) {
  if (window_) params_.microsPerFrame = rateMs * 1000;
}

int32_t clCapture::GetRecordRate() const {
  if (!window_) return 0;
  return static_cast<int32_t>(std::lround(params_.microsPerFrame / 1000.0));
}

void clCapture::StopCapture(int32_t flags) {
  if (!window_) return;
  if (flags & 1) backend_->StopRecording();
  if (flags & 2) backend_->StopPreview();
}

void clCapture::SetVideoFormat() {
  if (!window_ || bound_ == 0) return;
  const std::vector<QSize> sizes = backend_->FrameSizes();
  if (sizes.empty()) return;
  auto text = [](QSize size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
  };
  std::string prompt =
      "Bildgr\xF6\xDF"
      "e (Breite x H\xF6he):";
  for (const QSize& size : sizes) prompt += "\r\n" + text(size);
  const std::optional<std::string> chosen =
      InputBox(prompt, "Videoformat", text(backend_->FrameSize()));
  if (!chosen) return;
  for (const QSize& size : sizes) {
    if (TrimBlanks(*chosen) == text(size)) backend_->SetFrameSize(size);
  }
}

int32_t clCapture::GetStatus(const std::string& member) const {
  if (!window_) return 0;
  // A window without a device has no image yet: its size is 0 x 0.
  const QSize size = backend_->FrameSize().isValid() ? backend_->FrameSize() : QSize(0, 0);
  if (member == "BREITE") return size.width();
  if (member == "H\xD6HE") return size.height();
  if (member == "LIVE") return Flag(backend_->Previewing());
  if (member == "SKALIERT") return Flag(scaled_);
  if (member == "BILD") return static_cast<int32_t>(backend_->FramesShown());
  if (member == "AUFNAHME") return Flag(backend_->Recording());
  return 0;
}

int32_t clCapture::GetDriverCaps(const std::string& member) const {
  if (!window_) return 0;
  if (member == "INITIALISIERT") return Flag(bound_ != 0);
  if (member == "DIALOG.FORMAT") return Flag(bound_ != 0);
  return 0;
}

int32_t clCapture::GetCaptureParam(const std::string& member) const {
  if (!window_) return 0;
  const CaptureParams& p = params_;
  if (member == "STARTDIALOG") return Flag(p.startDialog);
  if (member == "THREAD") return Flag(p.thread);
  if (member == "MITAUDIO") return Flag(p.withAudio);
  if (member == "ABBRUCHTASTE") return p.abortKey;
  if (member == "ABBRUCHLINKS") return Flag(p.abortLeft);
  if (member == "ABBRUCHRECHTS") return Flag(p.abortRight);
  if (member == "MITZEITLIMIT") return Flag(p.withTimeLimit);
  if (member == "ZEITLIMIT") return p.timeLimit;
  if (member == "DOPPELT") return Flag(p.twice);
  return 0;
}

void clCapture::SetCaptureParam(const std::string& member, int32_t value) {
  if (!window_) return;
  CaptureParams& p = params_;
  const bool on = value != 0;
  if (member == "STARTDIALOG") p.startDialog = on;
  if (member == "THREAD") p.thread = on;
  if (member == "MITAUDIO") p.withAudio = on;
  if (member == "ABBRUCHTASTE") p.abortKey = value;
  if (member == "ABBRUCHLINKS") p.abortLeft = on;
  if (member == "ABBRUCHRECHTS") p.abortRight = on;
  if (member == "MITZEITLIMIT") p.withTimeLimit = on;
  if (member == "ZEITLIMIT") p.timeLimit = value;
  if (member == "DOPPELT") p.twice = on;
}

int32_t clCapture::GetAudioParam(const std::string& member) const {
  if (!window_) return 0;
  if (member == "FORMAT") return wave_.format;
  if (member == "KAN\xC4LE") return wave_.channels;
  if (member == "HERTZ") return wave_.samplesPerSecond;
  if (member == "BITS") return wave_.bitsPerSample;
  return 0;
}

void clCapture::SetAudio(const std::string& member, int32_t value) {
  if (!window_) return;
  if (member == "FORMAT") wave_.format = value;
  if (member == "KAN\xC4LE" && value >= 1 && value <= 8) wave_.channels = value;
  if (member == "HERTZ" && value >= 4000 && value <= 100000) wave_.samplesPerSecond = value;
  if (member == "BITS" && value >= 1 && value <= 64) wave_.bitsPerSample = value;
  // A format whose alignment and byte rate disagree with its fields is refused
  // by every audio device, so both follow each change.
  wave_.blockAlign = wave_.channels * ((wave_.bitsPerSample + 7) / 8);
  wave_.bytesPerSecond = wave_.samplesPerSecond * wave_.blockAlign;
}

bool clCapture::SnapshotFile(const std::string& name) {
  if (!window_ || bound_ == 0) return false;
  std::string found = FindFilePath(name);
  const std::optional<std::string> path = MapPath(found.empty() ? name : found);
  if (!path || !QFileInfo(QFileInfo(QString::fromStdString(*path)).path()).isDir()) return false;
  const QImage frame = backend_->GrabFrame(kFrameTimeLimitMs);
  if (frame.isNull()) return false;
  QImageWriter writer(QString::fromStdString(*path), "bmp");
  return writer.write(frame);
}

void clCapture::SnapshotClip() {
  if (!window_ || bound_ == 0) return;
  const QImage frame = backend_->GrabFrame(kFrameTimeLimitMs);
  if (!frame.isNull()) QGuiApplication::clipboard()->setImage(frame);
}

QRect clCapture::GetRect() const {
  if (!window_) return {};
  if (!host_) return invisibleRect_;
  return QRect(host_->mapToGlobal(QPoint(0, 0)), host_->size());
}

void clCapture::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!window_) return;
  const QRect now = GetRect();
  const QRect wanted(x < 0 ? now.x() : x, y < 0 ? now.y() : y, w < 0 ? now.width() : w,
                     h < 0 ? now.height() : h);
  if (!host_) {
    invisibleRect_ = wanted;
    return;
  }
  for (QWidget* view : host_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    view->setGeometry(QRect(host_->mapFromGlobal(wanted.topLeft()), wanted.size()));
  }
}

clCapture& EnsureCaptureObject() {
  std::unique_ptr<clCapture>& capture = Holder().gCapture;
  if (!capture) capture = std::make_unique<clCapture>(MakeCaptureBackend());
  return *capture;
}

bool CaptureObjectExists() { return Holder().gCapture != nullptr; }

void ReleaseCaptureObject() { Holder().gCapture.reset(); }

}  // namespace qz
