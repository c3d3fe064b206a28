// The real camera comes from the camera module, opened on the first use of the
// capture object. Without the module the machine has no camera, as one without
// a capture device: no device names, no connection.
#include "media/capture/camera_module.h"
#include "platform/libraries/program_module.h"

namespace qz {
namespace {

class NoCamera final : public CaptureBackend {
 public:
  std::string DeviceName(int) override { return {}; }
  bool Connect(int) override { return false; }
  void Disconnect() override {}
  bool Connected() const override { return false; }
  QSize FrameSize() const override { return {}; }
  std::vector<QSize> FrameSizes() const override { return {}; }
  bool SetFrameSize(QSize) override { return false; }
  QImage GrabFrame(int) override { return {}; }
  void StartPreview(QWidget&, int) override {}
  void StopPreview() override {}
  bool Previewing() const override { return false; }
  int64_t FramesShown() const override { return 0; }
  bool StartRecording(const QString&) override { return false; }
  void StopRecording() override {}
  bool Recording() const override { return false; }
};

}  // namespace

std::unique_ptr<CaptureBackend> MakeQtCamera() {
  static ProgramModule module(kCameraModuleFile, kCameraFactory, kCameraPackage);
  MakeCameraFunction* make = module.Get<MakeCameraFunction>();
  CaptureBackend* camera = make ? make(kCameraModuleVersion) : nullptr;
  if (camera) return std::unique_ptr<CaptureBackend>(camera);
  return std::make_unique<NoCamera>();
}

}  // namespace qz
