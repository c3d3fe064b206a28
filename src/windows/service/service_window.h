#pragma once
// F_WSSonst: the hidden service window, the one instance of its kind, from its
// first use until the program unloads it; it is never shown. It holds the two
// scratch pictures (every picture loaded by name lands in TempPic; TempPic2
// serves scaling, effects and menu pictures; callers copy their result out),
// the animation tick Timer4, the message hub with the hotkeys of the script
// (iAtoms), and the clipboard watch. The deferred event label (Timer3) and the
// resumption of timed waits (Timer1) are the interpreter's own timers: it arms
// them itself (core/calls/label_timer.h, commands/waits/waits.h).
//
// The hub (Form_Message) takes the Windows message numbers that the system's
// sources post to it (tray icons, power, messages of other instances, media
// notifications, hotkeys, clipboard changes, folder changes, any other number a
// script names); while no run is active it does nothing. Apart from folder
// changes, whose labels run at once, it only records values and defers the label
// by 15 ms, so it never runs script code inside the message.
#include <QImage>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pictures/scratch_box.h"
#include "windows/hosting/hosted_controls.h"
#include "windows/service/hotkey.h"

namespace qz {

namespace hubmsg {
inline constexpr uint32_t kPowerBroadcast = 536;
inline constexpr uint32_t kDrawClipboard = 776;
inline constexpr uint32_t kChangeCbChain = 781;
inline constexpr uint32_t kHotkey = 786;
inline constexpr uint32_t kMciNotify = 953;
inline constexpr uint32_t kFolderChange = 1025;
}  // namespace hubmsg

// The answer that refuses a power query.
inline constexpr int64_t kBroadcastQueryDeny = 0x424D5144;

// The animation tick's interval: 20 ms until the script sets 10 to 200 ms.
inline constexpr int kAnimationIntervalMs = 20;
inline constexpr int kMinAnimationIntervalMs = 10;
inline constexpr int kMaxAnimationIntervalMs = 200;

class F_WSSonst {
 public:
  F_WSSonst();
  ~F_WSSonst();
  F_WSSonst(const F_WSSonst&) = delete;
  F_WSSonst& operator=(const F_WSSonst&) = delete;

  // The scratch boxes (Scratch()), which unloading the window clears.
  ScratchBox& TempPic;
  ScratchBox& TempPic2;
  // Off; on while elements are animated. Each tick runs AnimationTick, which the
  // element animation sets; a tick while the last one still runs does nothing.
  QTimer Timer4;
  std::function<void()> AnimationTick;
  // The plug-in controls, under "PI" + the plug-in's command number.
  clCtlExtWrapper objExtW;
  // The hotkeys by "H" + atom; created empty by the hub when missing.
  std::optional<std::map<std::string, clHotkey>> iAtoms;

  // The number of the tray icons' callback message (0 until registered) and of
  // the message between instances (0 when it cannot be registered).
  uint32_t gTrayMessageId = 0;
  uint32_t gQzMessageId = 0;
  // The event code of the last power broadcast.
  int64_t gLastPowerMsg = 0;
  // Not 0 while the window watches the clipboard.
  int64_t gNextClipViewer = 0;

  // Sets Timer4's interval when it lies from 10 to 200 ms; other values change nothing.
  void SetAnimationInterval(double ms);

  void Form_Message(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                    int64_t& ReturnValue);
  // Delivers a message to the hub later, from the event loop.
  void Post(uint32_t uMsg, int64_t wParam = 0, int64_t lParam = 0);
  // A folder change for the hub's folder-change row: the two paths wait in the
  // window until the message is delivered (wParam names them, lParam is the
  // change code).
  void PostFolderChange(int32_t event, const std::string& path1, const std::string& path2);

  // Puts the window into the clipboard watch, or takes it out.
  void InstallClipboardViewer();
  void RemoveClipboardViewer();

 private:
  struct FolderChange {
    std::string path1;
    std::string path2;
  };

  void Timer4_Timer();
  // The label name a message produces; "" for none.
  std::string HubLabel(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                       int64_t& ReturnValue);
  std::string TrayLabel(int64_t icon, int64_t mouseMessage) const;
  std::string OtherMessageLabel(uint32_t uMsg, int64_t wParam, int64_t lParam) const;

  // Pending posts die with the window: they are queued on this object.
  std::unique_ptr<QObject> postTarget_;
  QMetaObject::Connection clipboardWatch_;
  std::map<int64_t, FolderChange> folderChanges_;
  int64_t nextFolderChange_ = 1;
  bool animationBusy_ = false;
};

// The service window, made on first use.
F_WSSonst& ServiceWindow();
// The service window when it is loaded; nullptr otherwise (nothing is made).
F_WSSonst* LoadedServiceWindow();
// Unloads it: its timers stop and pending posts are dropped.
void UnloadServiceWindow();

// The identifier that a message between instances carries as its sender.
int64_t OwnInstanceId();

// Fills the window service's and the system service's entries that the service
// window answers, and routes the folder watch's changes through the hub.
void RegisterServiceWindow();

}  // namespace qz
