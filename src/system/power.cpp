// logind ends a session or the system without asking its programs, so a forced
// and an unforced request are the same call; the polkit agent may ask the user
// for permission (interactive requests).
#include "system/power.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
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
constexpr int kBusTimeoutMs = 10000;

const char* const kService = "org.freedesktop.login1";
const char* const kManagerPath = "/org/freedesktop/login1";
const char* const kManager = "org.freedesktop.login1.Manager";
const char* const kSession = "org.freedesktop.login1.Session";

bool OnlyRecorded() {
  const char* setting = std::getenv("QUAZOR_NO_POWER");
  return setting && std::strcmp(setting, "1") == 0;
}

const char* MethodOf(PowerRequest request) {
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

bool Succeeded(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage; }

QDBusMessage Call(const QString& path, const char* interface, const char* method,
                  const QList<QVariant>& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(arguments);
  return QDBusConnection::systemBus().call(message, QDBus::Block, kBusTimeoutMs);
}

// The session of this process ends.
bool TerminateOwnSession() {
  const QDBusMessage session = Call(kManagerPath, kManager, "GetSessionByPID",
                                    {QVariant::fromValue(static_cast<uint32_t>(getpid()))});
  if (!Succeeded(session) || session.arguments().isEmpty()) return false;
  const QString path = session.arguments().first().value<QDBusObjectPath>().path();
  if (path.isEmpty()) return false;
  return Succeeded(Call(path, kSession, "Terminate", {}));
}

bool AskLogind(PowerRequest request) {
  if (!QDBusConnection::systemBus().isConnected()) return false;
  if (request == PowerRequest::kLogOff) return TerminateOwnSession();
  const bool interactive = true;
  return Succeeded(Call(kManagerPath, kManager, MethodOf(request), {interactive}));
}

PowerRequest EndRequestOf(int16_t mode) {
  if (mode == kLogOffMode) return PowerRequest::kLogOff;
  if (mode == kRestartMode) return PowerRequest::kRestart;
  return PowerRequest::kShutDown;
}

}  // namespace

bool RequestPower(PowerRequest request, bool forced) {
  if (!OnlyRecorded()) return AskLogind(request);
  PowerState& state = PowerRequests();
  state.recorded.push_back({request, forced});
  std::fprintf(stderr, "quazor: power request %s%s (recorded only)\n", MethodOf(request),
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
