#include "system/power.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errors/error_report.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"

namespace qz {
namespace {

constexpr int16_t kEndByPowerCommand = 2;
constexpr int16_t kHibernateMode = -2;
constexpr int16_t kLogOffMode = 0;
constexpr int16_t kRestartMode = 2;

bool OnlyRecorded() {
  const char* setting = std::getenv("QUAZOR_NO_POWER");
  return setting && std::strcmp(setting, "1") == 0;
}

PowerRequest EndRequestOf(int16_t mode) {
  if (mode == kLogOffMode) return PowerRequest::kLogOff;
  if (mode == kRestartMode) return PowerRequest::kRestart;
  return PowerRequest::kShutDown;
}

}  // namespace

const char* LogindMethod(PowerRequest request) {
  switch (request) {
    case PowerRequest::kLogOff:
      return "Terminate";
    case PowerRequest::kShutDown:
      return "PowerOff";
    case PowerRequest::kRestart:
      return "Reboot";
    case PowerRequest::kStandby:
      return "Suspend";
    case PowerRequest::kHibernate:
      return "Hibernate";
  }
  return "";
}

bool RequestPower(PowerRequest request, bool forced) {
  PowerState& state = PowerRequests();
  if (!OnlyRecorded()) return state.AskLogind(request);
  state.recorded.push_back({request, forced});
  std::fprintf(stderr, "quazor: power request %s%s (recorded only)\n", LogindMethod(request),
               forced ? " forced" : "");
  return state.recordedAnswer;
}

void ShutdownWindows(int16_t Mode, int16_t& Force) {
  const bool forced = Force != 0;
  if (Mode < 0) {
    const PowerRequest request =
        Mode == kHibernateMode ? PowerRequest::kHibernate : PowerRequest::kStandby;
    if (!RequestPower(request, forced)) {
      ReportScriptError("Standby/Ruhezustand nicht m\xF6glich", "Fehler bei Windows beenden");
    }
    return;
  }
  RequestPower(EndRequestOf(Mode), forced);
  Run().gEndReason = kEndByPowerCommand;
  QuitProgram(quitmode::kUserAbort);
}

}  // namespace qz
