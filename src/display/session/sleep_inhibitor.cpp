#include "display/session/sleep_inhibitor.h"

#include <QAction>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/session/logind_names.h"
#include "platform/app/display_gate.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr int kInhibitTimeoutMs = 10000;

bool InhibitOnlyRecorded() {
  const char* setting = std::getenv("QUAZOR_NO_POWER");
  return setting && std::strcmp(setting, "1") == 0;
}

struct SleepWatchState {
  // The inhibitor lasts while this descriptor is open.
  QDBusUnixFileDescriptor inhibitor;
  bool recordedHold = false;
  std::function<void(bool)> callback;
  // QtDBus delivers signals to slots only. The checkable action's setChecked
  // takes logind's flag, and its toggled signal passes it on: logind alternates
  // true (going to sleep) and false (woken), so every signal is a change.
  // Owned by the application, which outlives every use.
  QPointer<QAction> receiver;
};

SleepWatchState& SleepState() {
  static SleepWatchState state;
  return state;
}

}  // namespace

bool HoldSleepInhibitor(bool hold) {
  SleepWatchState& state = SleepState();
  if (InhibitOnlyRecorded()) {
    if (state.recordedHold != hold) {
      std::fprintf(stderr, "quazor: sleep inhibitor %s (recorded only)\n",
                   hold ? "taken" : "released");
    }
    state.recordedHold = hold;
    return true;
  }
  if (!hold) {
    state.inhibitor = QDBusUnixFileDescriptor();
    return true;
  }
  if (state.inhibitor.isValid()) return true;
  QDBusMessage call =
      QDBusMessage::createMethodCall(logind::kService, logind::kManagerPath, logind::kManager, "Inhibit");
  call.setArguments({QString("sleep"), AnsiToQString(ProgramName()),
                     QString::fromUtf8("Das Programm verhindert den Standby"), QString("block")});
  const QDBusMessage reply =
      QDBusConnection::systemBus().call(call, QDBus::Block, kInhibitTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  state.inhibitor = reply.arguments().first().value<QDBusUnixFileDescriptor>();
  return state.inhibitor.isValid();
}

bool SleepInhibitorHeld() {
  const SleepWatchState& state = SleepState();
  return InhibitOnlyRecorded() ? state.recordedHold : state.inhibitor.isValid();
}

bool WatchPrepareForSleep(std::function<void(bool beforeSleep)> callback) {
  SleepWatchState& state = SleepState();
  state.callback = std::move(callback);
  if (state.receiver) return true;
  if (InhibitOnlyRecorded()) return false;
  // The receiver is a GUI object (an action): the display starts first.
  if (!NeedDisplay()) return false;
  auto* receiver = new QAction(QCoreApplication::instance());
  receiver->setCheckable(true);
  QObject::connect(receiver, &QAction::toggled, [](bool beforeSleep) {
    if (SleepState().callback) SleepState().callback(beforeSleep);
  });
  if (!QDBusConnection::systemBus().connect(logind::kService, logind::kManagerPath, logind::kManager,
                                            "PrepareForSleep", receiver, SLOT(setChecked(bool)))) {
    delete receiver;
    return false;
  }
  state.receiver = receiver;
  return true;
}

}  // namespace qz
