// The leave-and-end command walks its options in their stored order, so a B
// condition guards only the options stored after it.
#include <string>

#include "commands/flow/control_flow.h"
#include "commands/loops/loops.h"
#include "core/expressions/conditions.h"
#include "core/expressions/expression.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialogs.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr int16_t kEndByLeave = 2;

// The session and system requests of the options U to Y, as ShutdownWindows modes.
namespace shutdownmode {
inline constexpr int16_t kLogOff = 0;
inline constexpr int16_t kShutDown = 1;
inline constexpr int16_t kRestart = 2;
inline constexpr int16_t kStandby = -1;
inline constexpr int16_t kHibernate = -2;
}  // namespace shutdownmode

void EndScript(int16_t quitMode) {
  Run().gEndReason = kEndByLeave;
  QuitProgram(quitMode);
}

// Ending the session or the system ends the program as well, whatever the
// system answered; standby and hibernation let it go on.
void Shutdown(int16_t mode, bool forced) {
  int16_t force = forced ? -1 : 0;
  System().ShutdownWindows(mode, force);
  if (mode >= 0) EndScript(quitmode::kUserAbort);
}

void ShowEndBox(const std::string& text) {
  DefaultPointer pointer;
  MessageBox(text, "Beenden", mb::kIconWarning);
}

}  // namespace

void LeaveCmd(clScriptLine& line) {
  const bool forced = line.OptionPresent("F");
  const bool textComparison = line.OptionPresent("T");
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    switch (name.empty() ? '\0' : name[0]) {
      case 'B':
        if (!(textComparison ? CompareCondition(value) : CalcExpr(value) != 0)) return;
        break;
      case 'M':
        ShowEndBox(value);
        break;
      case 'S':
        LeaveInnermostLoop();
        return;
      case 'L':
        SkipBlock(Run().gCurLine, true);
        return;
      case 'C':
        EndScript(quitmode::kByScript);
        return;
      case 'U':
        Shutdown(shutdownmode::kShutDown, forced);
        return;
      case 'V':
        Shutdown(shutdownmode::kLogOff, forced);
        return;
      case 'W':
        Shutdown(shutdownmode::kRestart, forced);
        return;
      case 'X':
        Shutdown(shutdownmode::kStandby, forced);
        break;
      case 'Y':
        Shutdown(shutdownmode::kHibernate, forced);
        break;
      default:
        break;
    }
  }
}

}  // namespace qz
