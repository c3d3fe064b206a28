#include "interpreter/register_control_flow.h"

#include "interpreter/control_flow.h"
#include "interpreter/loop_state.h"
#include "interpreter/loops.h"
#include "interpreter/services.h"
#include "system/power.h"
#include "system/registry_store.h"
#include "variables/script_timer.h"

namespace qz {
namespace {

// Wraps a command without a result for the command table.
template <void (*Command)(clScriptLine&)>
int Handler(clScriptLine& line) {
  Command(line);
  return 0;
}

}  // namespace

void RegisterControlFlow(Services& services) {
  services.commands[kLeaveCommand] = Handler<LeaveCmd>;
  services.commands[kElseCommand] = Handler<ElseCmd>;
  services.commands[kIfCommand] = Handler<IfCmd>;
  services.commands[kLoopStartCommand] = Handler<LoopStartCmd>;
  services.commands[kLoopEndCommand] = Handler<LoopEndCmd>;
  services.commands[kCallCommand] = Handler<CallCmd>;
  services.commands[kReturnCommand] = Handler<ReturnCmd>;
  services.CleanupTimers = CleanupTimers;
  services.ShutdownWindows = ShutdownWindows;
  InstallRegistryServices(services);
  services.onPrepareRun.push_back([] { Loops().Clear(); });
}

}  // namespace qz
