#include "commands/flow/register_control_flow.h"

#include "commands/flow/control_flow.h"
#include "commands/loops/loop_state.h"
#include "commands/loops/loops.h"
#include "commands/variables/script_timer.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "services/system_service.h"
#include "system/power.h"
#include "system/registry/registry_store.h"

namespace qz {
namespace {

// Wraps a command without a result for the command table. The table holds the
// wrapper by its type, so a line calls the command directly, not through a
// function pointer.
template <void (*Command)(clScriptLine&)>
struct Handler {
  int operator()(clScriptLine& line) const {
    Command(line);
    return 0;
  }
};

}  // namespace

void RegisterControlFlow() {
  Dispatch().commands[kLeaveCommand] = Handler<LeaveCmd>{};
  Dispatch().commands[kElseCommand] = Handler<ElseCmd>{};
  Dispatch().commands[kIfCommand] = Handler<IfCmd>{};
  Dispatch().commands[kLoopStartCommand] = Handler<LoopStartCmd>{};
  Dispatch().commands[kLoopEndCommand] = Handler<LoopEndCmd>{};
  Dispatch().commands[kCallCommand] = Handler<CallCmd>{};
  Dispatch().commands[kReturnCommand] = Handler<ReturnCmd>{};
  System().CleanupTimers = CleanupTimers;
  System().ShutdownWindows = ShutdownWindows;
  InstallRegistryServices();
  Lifecycle().onPrepareRun.push_back([] { Loops().Clear(); });
}

}  // namespace qz
