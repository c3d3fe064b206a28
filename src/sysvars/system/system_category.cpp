#include "sysvars/system/system_category.h"

#include <unistd.h>

#include <array>
#include <string_view>

#include "core/state/exit_code.h"
#include "core/state/sys_state.h"
#include "model/text/splitters.h"
#include "platform/runtime.h"
#include "platform/x11/idle_time.h"
#include "services/system_service.h"
#include "system/processes/privileges.h"
#include "system/processes/program_start_state.h"
#include "system/processes/user_account.h"
#include "sysvars/system/hook_keys.h"

namespace qz {
namespace {

struct SystemRequest {
  std::string argument;
  bool query = false;
};

using SystemKey = std::string (*)(const SystemRequest& request);

struct SystemEntry {
  std::string_view key;
  SystemKey answer;
};

template <class Number>
std::string Decimal(Number value) {
  return std::to_string(value);
}

constexpr std::array kSystemKeys = {
    SystemEntry{"BENUTZERNAME", [](const SystemRequest&) { return GetLoginName(); }},
    SystemEntry{"BENUTZERTYP",
                [](const SystemRequest& r) { return Decimal(GetUserPrivLevel(r.argument)); }},
    SystemEntry{"PROZESSID", [](const SystemRequest&) { return Decimal(getpid()); }},
    SystemEntry{"LETZTEPROZESSID",
                [](const SystemRequest&) { return Decimal(ProgramStarts().gLastPid); }},
    SystemEntry{"EXITCODE",
                [](const SystemRequest&) { return Decimal(Rt().Get<ExitCodeState>().gExitCode); }},
    SystemEntry{"LETZTEREXITCODE",
                [](const SystemRequest&) { return Decimal(ProgramStarts().gLastExitCode); }},
    SystemEntry{"MESSAGEANMELDEN",
                [](const SystemRequest& r) { return Decimal(System().RegisterWindowMessage(r.argument)); }},
    SystemEntry{"WINMESSAGEERGEBNIS",
                [](const SystemRequest&) { return Decimal(SysState().WinMessageResult); }},
    SystemEntry{"LEERLAUFZEIT", [](const SystemRequest&) { return Decimal(GetIdleTime()); }},
    SystemEntry{"PRIVILEG.NAME",
                [](const SystemRequest& r) { return GetPrivilegeDisplayName(r.argument); }},
    SystemEntry{"PRIVILEG.LISTE", [](const SystemRequest&) { return ListPrivileges(); }},
    SystemEntry{"PRIVILEG.STATUS",
                [](const SystemRequest& r) { return Decimal(GetPrivilegeStatus(r.argument)); }},
    SystemEntry{"PRIVILEG.AKTIVIEREN",
                [](const SystemRequest& r) {
                  return r.query ? std::string() : Decimal(SetPrivilege(r.argument, true));
                }},
    SystemEntry{"PRIVILEG.DEAKTIVIEREN",
                [](const SystemRequest& r) {
                  return r.query ? std::string() : Decimal(SetPrivilege(r.argument, false));
                }},
};

}  // namespace

std::string SubstSystemProps(CategoryQuery& query) {
  SystemRequest request{query.args, query.query};
  std::string key = query.property;
  if (request.argument.empty()) request.argument = TakeParenArg(key);
  key = key.substr(0, key.find(' '));
  if (std::optional<std::string> hook = HookKeyValue(key)) return *std::move(hook);
  for (const SystemEntry& entry : kSystemKeys) {
    if (entry.key == key) return entry.answer(request);
  }
  return {};
}

}  // namespace qz
