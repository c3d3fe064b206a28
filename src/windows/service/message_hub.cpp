// The service window's message hub: the first row that matches the message
// decides; the label it produces is deferred by 15 ms (a missing label does
// nothing). Folder changes run their labels at once.
#include "core/calls/label_calls.h"
#include "core/calls/label_timer.h"
#include "core/state/last_message.h"
#include "core/state/sys_state.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "system/folders/folder_watch.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

// The power queries the KEINSTANDBY bits refuse: bit 1 the query to suspend,
// bit 2 the query to stand by.
constexpr int64_t kQuerySuspend = 0;
constexpr int64_t kQueryStandby = 1;

bool RefusesPowerQuery(int64_t event) {
  const int16_t noStandby = SysState().NoStandby;
  return (event == kQuerySuspend && (noStandby & 1)) || (event == kQueryStandby && (noStandby & 2));
}

std::string TrayEvent(int64_t mouseMessage) {
  switch (mouseMessage) {
    case 513:
      return "MaustasteLinks_unten";
    case 514:
      return "MaustasteLinks_oben";
    case 515:
      return "MaustasteLinks_DoppelKlick";
    case 516:
      return "MaustasteRechts_unten";
    case 517:
      return "MaustasteRechts_oben";
    case 518:
      return "MaustasteRechts_DoppelKlick";
    case 1029:
      return "BalloonKlick";
    default:
      return {};
  }
}

std::string MediaEvent(int64_t code) {
  switch (code) {
    case 1:
      return "Multimedia_Fertig";
    case 2:
      return "Multimedia_NeuerBefehl";
    case 4:
      return "Multimedia_Abbruch";
    case 8:
      return "Multimedia_Fehler";
    default:
      return {};
  }
}

}  // namespace

void F_WSSonst::Form_Message(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                             int64_t& ReturnValue) {
  std::optional<FolderChange> folderChange;
  if (uMsg == hubmsg::kFolderChange) {
    // The paths are taken out whether or not the change is handled.
    if (const auto found = folderChanges_.find(wParam); found != folderChanges_.end()) {
      folderChange = std::move(found->second);
      folderChanges_.erase(found);
    }
  }
  if (!Run().gRunning) return;
  if (uMsg == hubmsg::kFolderChange) {
    if (folderChange)
      OnDirChange(static_cast<int32_t>(lParam), folderChange->path1, folderChange->path2);
    return;
  }
  const std::string label = HubLabel(uMsg, wParam, lParam, MsgProcessed, ReturnValue);
  if (!label.empty()) StartLabelTimer(label, kDeferredLabelMs);
}

std::string F_WSSonst::HubLabel(uint32_t uMsg, int64_t wParam, int64_t lParam, bool& MsgProcessed,
                                int64_t& ReturnValue) {
  if (gTrayMessageId != 0 && uMsg == gTrayMessageId) return TrayLabel(wParam, lParam);
  switch (uMsg) {
    case hubmsg::kPowerBroadcast:
      gLastPowerMsg = wParam;
      if (RefusesPowerQuery(wParam)) {
        MsgProcessed = true;
        ReturnValue = kBroadcastQueryDeny;
      }
      return "PowerMeldung";
    default:
      break;
  }
  if (gQzMessageId != 0 && uMsg == gQzMessageId) {
    if (wParam == OwnInstanceId()) return {};
    CurrentScript().Variables->SetVar("ExterneMeldung",
                                      std::to_string(static_cast<int32_t>(lParam)), true);
    return "ExterneMeldungEmpfangen";
  }
  switch (uMsg) {
    case hubmsg::kMciNotify:
      return MediaEvent(wParam);
    case hubmsg::kHotkey: {
      if (!iAtoms) iAtoms.emplace();
      const auto found = iAtoms->find(HotkeyKey(wParam));
      if (found == iAtoms->end()) return {};
      return "System_Hotkey(" + found->second.ID + ")";
    }
    case hubmsg::kDrawClipboard:
      return gNextClipViewer != 0 ? "System_Clipboard" : std::string();
    case hubmsg::kChangeCbChain:
      return {};
    default:
      return OtherMessageLabel(uMsg, wParam, lParam);
  }
}

std::string F_WSSonst::TrayLabel(int64_t icon, int64_t mouseMessage) const {
  const std::string event = TrayEvent(mouseMessage);
  if (event.empty()) return {};
  if (icon == 0) return "Taskleiste_" + event;
  return "Taskleiste(" + std::to_string(icon) + ")_" + event;
}

std::string F_WSSonst::OtherMessageLabel(uint32_t uMsg, int64_t wParam, int64_t lParam) const {
  std::string label = "Message_Empfang_" + std::to_string(uMsg);
  if (FindLabel(label) < 0) return {};
  RecordLastMessage(uMsg, lParam, wParam);
  return label;
}

}  // namespace qz
