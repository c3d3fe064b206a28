// The keywords of the run state and the system: folders, date and time, the last
// box answer, the operating system, the run time's own version, the return
// stack, values that commands and events leave behind, and the script context.
//
// On Linux the "Windows folder" and "system folder" are the run time's own
// folders (file_search.h), and the Windows version is that of the emulated
// Windows the SYSTEM category describes (system/identity/windows_version.h).
#include <QDate>
#include <QTime>

#include "commands/keywords/keywords.h"
#include "core/expressions/date_text.h"
#include "core/run/return_stack.h"
#include "core/run/run_preparation.h"
#include "core/state/mci_results.h"
#include "core/state/sys_state.h"
#include "core/views/view_selection.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "platform/app_version.h"
#include "platform/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/paths.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "services/extension_service.h"
#include "services/system_service.h"
#include "services/window_service.h"
#include "system/identity/windows_version.h"

namespace qz::keywords {
namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

std::string ScriptFolder(Reference&) {
  std::string path = CurrentScript().FN;
  std::string folder;
  SplitPath(path, folder);
  return WithSeparator(folder.empty() ? Preparation().gAppPath : folder);
}

std::string WorkingFolder(Reference&) { return WithSeparator(ToScriptPath(CurrentFolder())); }

std::string SpecialFolder(Reference& ref) {
  return WithSeparator(System().GetSpecialFolder(ExprInt32(ref.args)));
}

std::string Today(Reference& ref) {
  const QDate today = CurrentDateTime().date();
  if (ref.hasFormat) return FormatNumber(SerialDateTime(QDateTime(today, QTime(0, 0))));
  return ShortDateText(today);
}

std::string TimeOfDay(Reference& ref) {
  const QTime now = CurrentDateTime().time();
  if (ref.hasFormat) return FormatNumber(now.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
  return QStringToAnsi(now.toString("hh:mm:ss"));
}

std::string SecondsToday(Reference&) {
  return FormatSingle(static_cast<float>(CurrentDateTime().time().msecsSinceStartOfDay() / 1000.0));
}

std::string BoxAnswer(Reference&) { return std::to_string(Run().gMsgBoxResult); }

std::string BoxAnswerText(Reference&) {
  switch (Run().gMsgBoxResult) {
    case mb::kAnswerOk:
      return "OK";
    case mb::kAnswerCancel:
      return "Abbrechen";
    case mb::kAnswerAbort:
      return "Beenden";
    case mb::kAnswerRetry:
      return "Wiederholen";
    case mb::kAnswerIgnore:
      return "Ignorieren";
    case mb::kAnswerYes:
      return "Ja";
    case mb::kAnswerNo:
      return "Nein";
    default:
      return {};
  }
}

std::string WinDir(Reference&) { return WithSeparator(GetWinDir()); }

std::string WinSysDir(Reference&) { return WithSeparator(GetSysDir()); }

// major "." minor read as a number, as the classic run time read its version word.
std::string WinVersion(Reference&) { return FormatSingle(GetWinVersionNumber()); }

std::string WinNt(Reference&) { return BoolText(IsWinNT()); }

std::string ForegroundTitle(Reference&) { return System().GetForegroundTitle(); }

std::string ForegroundHandle(Reference&) { return std::to_string(System().GetForegroundWindow()); }

std::string MciResult(Reference&) { return Mci().gMciResult; }

std::string MciError(Reference&) { return Mci().gMciError; }

// The run time's fixed build date.
std::string AppDate(Reference&) { return ShortDateText(QDate(2010, 8, 15)); }

std::string AppVersion(Reference&) { return GetAppVersion(); }

std::string AppVersionR(Reference&) { return GetAppVersionR(); }

// The version as one number: 4.0.5 is 400005.
std::string AppVersionL(Reference&) { return std::to_string(GetAppVersionNumber()); }

std::string AppBuild(Reference&) { return GetAppBuild(); }

std::string AppFolder(Reference&) { return WithSeparator(Preparation().gAppPath); }

std::string StackSize(Reference&) { return std::to_string(ReturnLines().size() + 1); }

std::string CallLine(Reference& ref) {
  const std::vector<int32_t>& stack = ReturnLines();
  if (stack.empty()) return "1";
  size_t below = 0;
  if (!ref.upperArgs.empty()) {
    const int32_t n = WholeNumber(ref.upperArgs);
    if (n > 1 && static_cast<size_t>(n) - 1 < stack.size()) below = static_cast<size_t>(n) - 1;
  }
  return std::to_string(int64_t{1} + stack[stack.size() - 1 - below]);
}

std::string DdeText(Reference&) { return Windows().LastDdeText(); }

std::string DdeName(Reference&) { return Windows().DdeTopicName(); }

std::string PopupMenuChoice(Reference&) { return std::to_string(SysState().PopupMenuChoice); }

std::string PluginInstalled(Reference& ref) {
  return BoolText(Extensions().PluginExists(ExprInt16(ref.upperArgs)));
}

std::string AdminRights(Reference&) { return BoolText(IsUserAdmin()); }

std::string RegisterMessage(Reference& ref) {
  return std::to_string(System().RegisterWindowMessage(ref.upperArgs));
}

std::string ContextDepth(Reference&) {
  int16_t climbed = 0;
  GetVarContextUp(-1, climbed);
  return std::to_string(climbed);
}

std::string DefaultObjects(Reference&) { return SysState().DefaultObjects; }

std::string InputCancelled(Reference&) { return BoolText(SysState().InputCancelled); }

std::string ObjectId(Reference&) { return CurrentScript().ObjectID; }

std::string ObjectName(Reference&) { return CurrentScript().ObjectName; }

}  // namespace qz::keywords
