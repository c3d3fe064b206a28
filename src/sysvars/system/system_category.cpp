#include "sysvars/system/system_category.h"

#include <unistd.h>

#include <array>
#include <string_view>

#include "core/state/exit_code.h"
#include "core/state/sys_state.h"
#include "model/text/splitters.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "services/system_service.h"
#include "system/processes/privileges.h"
#include "system/processes/program_start_state.h"
#include "system/processes/user_account.h"
#include "sysvars/desktop_hooks.h"
#include "sysvars/system/dll_call_keys.h"
#include "sysvars/system/hook_keys.h"
#include "sysvars/system/identity_keys.h"

namespace qz {
namespace {

struct SystemRequest {
  std::string argument;
  bool query = false;
  bool parenArgument = false;
  std::string argumentList;       // after the property's first blank, as written
  std::string argumentAsWritten;  // the argument in the case the script wrote it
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
    SystemEntry{
        "EXITCODE",
        [](const SystemRequest&) { return Decimal(CurrentState<ExitCodeState>().gExitCode); }},
    SystemEntry{"LETZTEREXITCODE",
                [](const SystemRequest&) { return Decimal(ProgramStarts().gLastExitCode); }},
    SystemEntry{
        "MESSAGEANMELDEN",
        [](const SystemRequest& r) { return Decimal(System().RegisterWindowMessage(r.argument)); }},
    SystemEntry{"WINMESSAGEERGEBNIS",
                [](const SystemRequest&) { return Decimal(SysState().WinMessageResult); }},
    SystemEntry{"PRIVILEG.NAME",
                [](const SystemRequest& r) { return GetPrivilegeDisplayName(r.argument); }},
    SystemEntry{"PRIVILEG.LISTE", [](const SystemRequest&) { return ListPrivileges(); }},
    SystemEntry{"PRIVILEG.STATUS",
                [](const SystemRequest& r) { return Decimal(GetPrivilegeStatus(r.argument)); }},
    SystemEntry{"PRIVILEG.AKTIVIEREN",
                [](const SystemRequest& r) {
                  return r.query ? std::string() : Decimal(SetPrivilege(r.argument, true));
                }},
    SystemEntry{"DLLAUFRUF",
                [](const SystemRequest& r) {
                  return ReadDllCallKey({r.argument, r.parenArgument, r.argumentList, r.query});
                }},
    // Library names are case-sensitive here, so the name goes on as written.
    SystemEntry{"DLLFREIGEBEN",
                [](const SystemRequest& r) { return ReadFreeDllKey(r.argumentAsWritten); }},
    SystemEntry{"DOTNETINSTALLIERT", [](const SystemRequest&) { return ReadDotNetInstalledKey(); }},
    SystemEntry{"PRIVILEG.DEAKTIVIEREN",
                [](const SystemRequest& r) {
                  return r.query ? std::string() : Decimal(SetPrivilege(r.argument, false));
                }},
};

// The text after the property's first blank in the case the script wrote it
// (the reference's own tail), so that texts passed on keep their case.
std::string SystemArgumentListAsWritten(const std::string& property, const std::string& reference) {
  const size_t blank = property.find(' ');
  if (blank == std::string::npos) return {};
  const size_t length = property.size() - blank - 1;
  if (reference.size() < length) return property.substr(blank + 1);
  const std::string tail = reference.substr(reference.size() - length);
  return UpperAnsi(tail) == property.substr(blank + 1) ? tail : property.substr(blank + 1);
}

}  // namespace

std::string SubstSystemProps(CategoryQuery& query) {
  SystemRequest request;
  request.argument = query.args;
  request.query = query.query;
  std::string key = query.property;
  if (request.argument.empty()) {
    const size_t length = key.size();
    request.argument = TakeParenArg(key);
    request.parenArgument = key.size() != length;
  }
  request.argumentAsWritten = request.parenArgument
                                  ? ParenTextAsWritten(request.argument, query.reference)
                                  : request.argument;
  request.argumentList = SystemArgumentListAsWritten(key, query.reference);
  key = key.substr(0, key.find(' '));
  if (std::optional<std::string> hook = HookKeyValue(key)) return *std::move(hook);
  for (const SystemEntry& entry : kSystemKeys) {
    if (entry.key == key) return entry.answer(request);
  }
  if (std::optional<std::string> identity = SubstIdentityKey(key, request.argument)) {
    return *std::move(identity);
  }
  return SysVarDesktopHooks().readSystemKey(key, request.argument).value_or(std::string());
}

}  // namespace qz
