// The service window's lifetime, its scratch pictures, the animation tick, the
// posts to its hub and the clipboard watch.
#include "platform/app/display_gate.h"
#include "windows/service/service_window.h"

#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

#include "core/run/lifecycle.h"
#include "core/writers/writer_table.h"
#include "display/pictures/shared_picture_image.h"
#include "display/x11/global_hotkeys.h"
#include "display/x11/input_record.h"
#include "platform/runtime.h"
#include "platform/text/number.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "system/folders/folder_watch.h"
#include "windows/ipc/instance_messages.h"
#include "windows/view/view_hotkey.h"

namespace qz {
namespace {

struct ServiceWindowHolder {
  std::unique_ptr<F_WSSonst> window;
};

ServiceWindowHolder& Holder() { return CurrentState<ServiceWindowHolder>(); }

void WriteAnimationInterval(const SysVarName&, std::string& value, std::string&) {
  ServiceWindow().SetAnimationInterval(StrToNumber(value));
}

// A registered hotkey, a hook or the clipboard watch can still raise a label.
bool SystemEventsWatched() {
  const std::unique_ptr<F_WSSonst>& window = Holder().window;
  return AnyGlobalHotkeyGrabbed() || InputRecordRunning() ||
         (window && window->gNextClipViewer != 0);
}

// Both kinds of hotkey share the grabs; each owner ignores an id not its own.
void DeliverHotkey(int32_t id) {
  if (Holder().window) Holder().window->Post(hubmsg::kHotkey, id);
  SendHotkeyToViews(id);
}

}  // namespace

F_WSSonst::F_WSSonst()
    : TempPic(Scratch().TempPic),
      TempPic2(Scratch().TempPic2),
      postTarget_(std::make_unique<QObject>()) {
  Timer4.setInterval(kAnimationIntervalMs);
  QObject::connect(&Timer4, &QTimer::timeout, [this] { Timer4_Timer(); });
  gQzMessageId = System().RegisterWindowMessage("QzMessage");
}

F_WSSonst::~F_WSSonst() { RemoveClipboardViewer(); }

F_WSSonst& ServiceWindow() {
  std::unique_ptr<F_WSSonst>& window = Holder().window;
  if (!window) window = std::make_unique<F_WSSonst>();
  return *window;
}

F_WSSonst* LoadedServiceWindow() { return Holder().window.get(); }

void UnloadServiceWindow() {
  Holder().window.reset();
  UnloadScratchPictures();
}

int64_t OwnInstanceId() { return getpid(); }

void F_WSSonst::SetAnimationInterval(double ms) {
  if (!(ms >= kMinAnimationIntervalMs && ms <= kMaxAnimationIntervalMs)) return;
  Timer4.setInterval(static_cast<int>(std::lround(ms)));
}

void F_WSSonst::Timer4_Timer() {
  if (animationBusy_ || !AnimationTick) return;
  animationBusy_ = true;
  // A copy: the tick may replace the handler (the last animation ends).
  const std::function<void()> tick = AnimationTick;
  tick();
  // The tick's labels may have unloaded the window (program end).
  if (Holder().window.get() == this) animationBusy_ = false;
}

void F_WSSonst::Post(uint32_t uMsg, int64_t wParam, int64_t lParam) {
  QTimer::singleShot(0, postTarget_.get(), [this, uMsg, wParam, lParam] {
    bool processed = false;
    int64_t result = 0;
    Form_Message(uMsg, wParam, lParam, processed, result);
  });
}

void F_WSSonst::PostFolderChange(int32_t event, const std::string& path1,
                                 const std::string& path2) {
  const int64_t id = nextFolderChange_++;
  folderChanges_[id] = {path1, path2};
  Post(hubmsg::kFolderChange, id, event);
}

void F_WSSonst::InstallClipboardViewer() {
  RemoveClipboardViewer();
  if (!NeedDisplay()) return;
  clipboardWatch_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                     postTarget_.get(), [this] { Post(hubmsg::kDrawClipboard); });
  gNextClipViewer = 1;
}

void F_WSSonst::RemoveClipboardViewer() {
  QObject::disconnect(clipboardWatch_);
  gNextClipViewer = 0;
}

void RegisterServiceWindow() {
  WindowService& windows = Windows();
  windows.LoadServiceWindow = [] { ServiceWindow(); };
  windows.UnloadServiceWindow = UnloadServiceWindow;
  windows.ServicePicture = [] { return FromQImage(ServiceWindow().TempPic.picture.Shown()); };
  windows.SetServicePicture = [](const SharedPicture& picture) {
    ServiceWindow().TempPic.picture = Picture::Bitmap(ToQImage(picture));
  };
  windows.ClearServicePicture = [] { ServiceWindow().TempPic.picture = Picture(); };
  SystemService& system = System();
  system.InstallClipboardViewer = [] { ServiceWindow().InstallClipboardViewer(); };
  system.RemoveClipboardViewer = [] { ServiceWindow().RemoveClipboardViewer(); };
  DirWatch().Deliver = [](int32_t event, const std::string& path1, const std::string& path2) {
    ServiceWindow().PostFolderChange(event, path1, path2);
  };
  RegisterKeywordWriter("ANIMATIONSINTERVALL", WriteAnimationInterval);
  SetGlobalHotkeyHandler(DeliverHotkey);
  Lifecycle().resumeSources.push_back(SystemEventsWatched);
  RegisterInstanceMessages();
}

}  // namespace qz
