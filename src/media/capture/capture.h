#pragma once
// clCapture: the one capture object of the program (gCapture). It stands for a
// capture "window" (none, an invisible one for grabbing frames, or one filling
// a picture element for the preview) and the device bound to it, and keeps the
// records a script reads and writes by keyword: the status, the capabilities,
// the capture parameters and the audio wave format. Every member that needs the
// window does nothing and answers 0 or "" when there is none.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "media/capture/capture_backend.h"

namespace qz {

// The capture parameters a script can set.
struct CaptureParams {
  bool startDialog = false;
  bool thread = false;
  bool withAudio = false;
  int32_t abortKey = 27;
  bool abortLeft = false;
  bool abortRight = false;
  bool withTimeLimit = false;
  int32_t timeLimit = 0;
  bool twice = false;
  int32_t microsPerFrame = 66667;
};

// The audio format; block alignment and byte rate follow every change.
struct WaveFormat {
  int32_t format = 1;
  int32_t channels = 1;
  int32_t samplesPerSecond = 11025;
  int32_t bitsPerSample = 8;
  int32_t blockAlign = 1;
  int32_t bytesPerSecond = 11025;
};

class clCapture {
 public:
  explicit clCapture(std::unique_ptr<CaptureBackend> backend);
  ~clCapture();

  // Makes the window (again with ReCreate): inside the element's widget, or the
  // invisible one; 1 when there is a window, else 0.
  int32_t Create(bool ReCreate, QWidget* ThePic);
  bool IsConnected() const { return window_; }
  int32_t IsBound() const { return bound_; }
  int32_t BindDriver(int32_t index, bool ReCreate);
  void UnBind();
  void CloseCapWnd();
  std::string DriverName(int32_t index);
  std::string CurrentDriverName();
  // A frame of device index, or a null image; ends a running preview.
  QImage GetWebcamPicture(int32_t index);
  void StartRecord();
  void StartPreview();
  bool SetPreviewRate(int32_t rateMs);
  int32_t PreviewRate() const { return previewRateMs_; }
  const WaveFormat& Wave() const { return wave_; }
  void SetRecordRate(int32_t rateMs);
  int32_t GetRecordRate() const;
  void StopCapture(int32_t flags);
  void SetAVIFile(const std::string& file) { aviFile_ = file; }
  // Asks for one of the device's frame sizes ("Videoformat"); the other driver
  // dialogs have no counterpart here.
  void SetVideoFormat();
  int32_t GetStatus(const std::string& member) const;
  int32_t GetDriverCaps(const std::string& member) const;
  int32_t GetCaptureParam(const std::string& member) const;
  void SetCaptureParam(const std::string& member, int32_t value);
  int32_t GetAudioParam(const std::string& member) const;
  void SetAudio(const std::string& member, int32_t value);
  // The current frame into a file (BMP); false when nothing could be written.
  bool SnapshotFile(const std::string& nativePath);
  void SnapshotClip();
  QRect GetRect() const;
  void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);

 private:
  std::unique_ptr<CaptureBackend> backend_;
  bool window_ = false;
  QPointer<QWidget> host_;  // the element the window fills; none: the invisible one
  QRect invisibleRect_{0, 0, 1, 1};
  int32_t bound_ = 0;
  int32_t previewRateMs_ = 66;
  bool scaled_ = false;
  CaptureParams params_;
  WaveFormat wave_;
  std::string aviFile_;
  // Ends a recording at the time limit of the capture parameters.
  QTimer recordLimit_;
};

// The program's capture object, made on first use; Release ends it.
clCapture& EnsureCaptureObject();
bool CaptureObjectExists();
void ReleaseCaptureObject();

// How long a frame grab waits for the camera.
inline constexpr int kFrameTimeLimitMs = 3000;

}  // namespace qz
