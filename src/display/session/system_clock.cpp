#include "display/session/system_clock.h"

#include <time.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qz {
namespace {

constexpr int kTimedateTimeoutMs = 10000;

bool ClockOnlyRecorded() {
  const char* setting = std::getenv("QUAZOR_NO_CLOCK");
  return setting && std::strcmp(setting, "1") == 0;
}

bool AskTimedated(qint64 microsecondsUtc) {
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.freedesktop.timedate1", "/org/freedesktop/timedate1",
                                     "org.freedesktop.timedate1", "SetTime");
  const bool relative = false;
  const bool interactive = false;
  call.setArguments({QVariant::fromValue(microsecondsUtc), relative, interactive});
  const QDBusMessage reply =
      QDBusConnection::systemBus().call(call, QDBus::Block, kTimedateTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

bool SetSystemClock(const QDateTime& local) {
  if (!local.isValid()) return false;
  if (ClockOnlyRecorded()) {
    ClockRequests().recorded.push_back(local);
    std::fprintf(stderr, "quazor: system clock set to %s (recorded only)\n",
                 local.toString(Qt::ISODate).toUtf8().constData());
    return true;
  }
  const qint64 ms = local.toMSecsSinceEpoch();
  // The system counts from 1970; an earlier moment is refused as it would be.
  if (ms < 0) return false;
  timespec moment{};
  moment.tv_sec = static_cast<time_t>(ms / 1000);
  moment.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  if (clock_settime(CLOCK_REALTIME, &moment) == 0) return true;
  return AskTimedated(ms * 1000);
}

}  // namespace qz
