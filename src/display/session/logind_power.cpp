#include "display/session/logind_names.h"
#include "display/session/logind_power.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace qz {
namespace {

constexpr int kBusTimeoutMs = 10000;

using logind::kManager;
using logind::kManagerPath;
using logind::kService;
using logind::kSession;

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

}  // namespace

bool AskLogind(PowerRequest request) {
  if (!QDBusConnection::systemBus().isConnected()) return false;
  if (request == PowerRequest::kLogOff) return TerminateOwnSession();
  const bool interactive = true;
  return Succeeded(Call(kManagerPath, kManager, LogindMethod(request), {interactive}));
}

}  // namespace qz
