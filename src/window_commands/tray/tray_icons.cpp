#include "window_commands/tray/tray_icons.h"

#include <optional>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "core/writers/writer_table.h"
#include "model/script/command_numbers.h"
#include "model/script/script_line.h"
#include "model/text/splitters.h"
#include "picture_sources/picture_objects.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "windows/service/service_window.h"
#include "windows/tray/tray_backend.h"

namespace qz {
namespace {

// The classic record's text fields hold their text and a NUL.
constexpr size_t kTrayTooltipChars = 127;
constexpr size_t kTrayBalloonTitleChars = 63;
constexpr size_t kTrayBalloonTextChars = 255;

bool ValidTrayIcon(int32_t icon) { return icon >= 0 && icon < kTrayIconCount; }

QString TrayFieldText(const std::string& text, size_t chars) {
  return AnsiToQString(std::string_view(text).substr(0, chars));
}

// Where no message can be registered, the icons' messages still reach the hub,
// under a number from the registered range that only this process uses: the
// icons only ever talk to their own program.
constexpr uint32_t kOwnTrayMessage = 0xC000;

void RegisterTrayMessage() {
  F_WSSonst& service = ServiceWindow();
  if (service.gTrayMessageId != 0) return;
  const uint32_t registered = System().RegisterWindowMessage(ProgramName() + "TB");
  service.gTrayMessageId = registered != 0 ? registered : kOwnTrayMessage;
}

void DeliverTrayMessage(int icon, int64_t message) {
  F_WSSonst& service = ServiceWindow();
  if (service.gTrayMessageId != 0) service.Post(service.gTrayMessageId, icon, message);
}

// The balloon's four parts: title and text lose one pair of quotes, an empty
// text becomes a blank; the seconds become milliseconds.
struct TrayBalloon {
  std::string title;
  std::string text;
  std::string iconType;
  std::optional<int32_t> timeoutMs;
};

TrayBalloon SplitBalloon(const std::string& value, bool keepQuotes) {
  TrayBalloon balloon;
  std::string seconds;
  SplitParams(value, balloon.title, balloon.text, balloon.iconType, seconds, keepQuotes);
  StripQuotes(balloon.title);
  StripQuotes(balloon.text);
  if (balloon.text.empty()) balloon.text = " ";
  balloon.timeoutMs = RoundToInt32(CalcExpr(seconds) * 1000);
  return balloon;
}

void ShowSplitBalloon(int32_t icon, const TrayBalloon& balloon) {
  if (!balloon.timeoutMs) return;
  ShowTrayBalloon(icon, balloon.title, balloon.text, balloon.iconType, *balloon.timeoutMs);
}

void WriteTrayBalloon(const SysVarName& name, std::string& value, std::string&) {
  const std::optional<int32_t> icon = RoundToInt32(CalcExpr(name.parenArg));
  if (!icon) return;
  ShowSplitBalloon(*icon, SplitBalloon(value, false));
}

bool AnyTrayIconShown() {
  for (const bool inUse : TrayIcons().inUse) {
    if (inUse) return true;
  }
  return false;
}

}  // namespace

void SetTrayIcon(int32_t icon, const std::string& tooltip, const std::string& iconName) {
  if (!ValidTrayIcon(icon)) return;
  LoadIconPic(iconName);
  const QIcon picture = TempPicIcon();
  const QString tip = TrayFieldText(tooltip, kTrayTooltipChars);
  bool& inUse = TrayIcons().inUse[static_cast<size_t>(icon)];
  if (inUse) {
    if (!Tray().Modify(icon, picture, tip)) {
      ShowRuntimeError("Taskbar-Symbol konnte nicht ver\xE4ndert werden", "Taskbar-Symbol");
    }
    return;
  }
  RemoveTrayIcon(icon);
  RegisterTrayMessage();
  inUse = Tray().Add(icon, picture, tip);
  if (!inUse) {
    ShowRuntimeError("Taskbar-Symbol konnte nicht erstellt werden",
                     "Taskbar-Symbol " + std::to_string(icon));
  }
}

void RemoveTrayIcon(int32_t icon) {
  if (!ValidTrayIcon(icon)) return;
  bool& inUse = TrayIcons().inUse[static_cast<size_t>(icon)];
  if (!inUse) return;
  Tray().Remove(icon);
  inUse = false;
}

void RemoveAllTrayIcons() {
  for (int32_t icon = 0; icon < kTrayIconCount; ++icon) RemoveTrayIcon(icon);
}

void ShowTrayBalloon(int32_t icon, const std::string& title, const std::string& text,
                     const std::string& iconType, int32_t timeoutMs) {
  if (!ValidTrayIcon(icon) || !TrayIcons().inUse[static_cast<size_t>(icon)]) return;
  const std::optional<int32_t> kind = RoundToInt32(CalcExpr(iconType));
  if (!kind) return;
  Tray().ShowMessage(icon, TrayFieldText(title, kTrayBalloonTitleChars),
                     TrayFieldText(text, kTrayBalloonTextChars), *kind, timeoutMs);
}

int TrayIconCmd(clScriptLine& line) {
  std::string tooltip;
  std::string iconName;
  std::string balloon;
  bool create = false;
  int32_t icon = 0;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? '\0' : name[0]) {
      case ' ':
        tooltip = value;
        break;
      case 'E':
        create = true;
        break;
      case 'I':
        iconName = value;
        break;
      case 'B':
        balloon = value;
        break;
      case 'D': {
        const std::optional<int32_t> number = RoundToInt32(CalcExpr(value));
        if (!number || !ValidTrayIcon(*number)) return 0;
        icon = *number;
        break;
      }
      default:
        break;
    }
  }
  if (!create) {
    RemoveTrayIcon(icon);
    return 0;
  }
  SetTrayIcon(icon, tooltip, iconName);
  if (!balloon.empty()) ShowSplitBalloon(icon, SplitBalloon(balloon, true));
  return 0;
}

void RegisterTrayIcons() {
  Dispatch().commands[kTrayIconCommand] = TrayIconCmd;
  RegisterKeywordWriter("TASKLEISTENBALLOON", WriteTrayBalloon);
  Windows().RemoveAllTrayIcons = RemoveAllTrayIcons;
  Lifecycle().resumeSources.push_back(AnyTrayIconShown);
  TrayBackendHolder().Notify = DeliverTrayMessage;
}

}  // namespace qz
