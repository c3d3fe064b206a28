#include "system/ipc/dde_source.h"

#include "core/calls/label_calls.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int16_t kEndedByDde = 8;

void RunDdeLabel(const std::string& name) {
  int16_t mode = eventmode::kEvent;
  CallEventLabel(name, mode, false);
}

// A peer reads plain variables of the current script only: a reference, a
// system variable or anything else that would be expanded gives "".
std::string PlainVariable(const std::string& name) {
  if (name.empty() || name.find_first_of("[]%") != std::string::npos) return {};
  if (UpperAnsi(name).starts_with("QZ.")) return {};
  return CurrentScript().Variables->GetVar(name);
}

}  // namespace

std::string DdeApplicationName() { return ProgramName(); }

bool DdeAcceptsLink(const std::string& application, const std::string& topic) {
  return UpperAnsi(application) == UpperAnsi(DdeApplicationName()) &&
         UpperAnsi(topic) == UpperAnsi(DdeSource().topic);
}

void DdeExecute(const std::string& command, const std::function<void()>& beforeEnd) {
  DdeSource().text = command;
  const size_t blank = command.find(' ');
  const std::string verb = UpperAnsi(command.substr(0, blank));
  const std::string argument = blank == std::string::npos
                                   ? std::string()
                                   : std::string(TrimBlanks(command.substr(blank + 1)));
  if (verb == "BEENDEN") {
    if (beforeEnd) beforeEnd();
    Run().gEndReason = kEndedByDde;
    QuitProgram(quitmode::kUserAbort);
  }
  if (verb == "VARIABLE") {
    DdeSourceState& source = DdeSource();
    const bool wasBusy = source.gDdeBusy;
    source.gDdeBusy = true;
    source.item = PlainVariable(argument);
    source.gDdeBusy = wasBusy;
  } else if (verb == "AUFRUF") {
    if (!argument.empty()) RunDdeLabel(argument);
  } else {
    RunDdeLabel("DDE_Befehl");
  }
}

std::optional<std::string> DdeRequest(const std::string& item) {
  if (UpperAnsi(item) != UpperAnsi(kDdeItem)) return std::nullopt;
  return DdeSource().item;
}

bool DdePoke(const std::string& item, const std::string& data) {
  if (UpperAnsi(item) != UpperAnsi(kDdeItem)) return false;
  DdeSourceState& source = DdeSource();
  source.text = data;
  source.item.clear();
  RunDdeLabel("DDE_Text");
  return true;
}

void DdeLinkClosed() { RunDdeLabel("DDE_Ende"); }

}  // namespace qz
