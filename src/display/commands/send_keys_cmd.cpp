// Sending keys (20) to the window that has the focus. With option W the command
// waits until the keys have been handled: the server has processed them when
// the sending returns, and a window of this program gets them through Qt's
// event processing, which runs here for a short while.
#include "display/commands/send_keys_cmd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "display/x11/x11_input.h"
#include "model/script/script_line.h"
#include "platform/fault.h"
#include "platform/x11/send_keys_syntax.h"

namespace qz {
namespace {

constexpr std::chrono::milliseconds kKeyArrival{50};

void LetKeysArrive() {
  if (!QCoreApplication::instance()) return;
  const QDeadlineTimer deadline(kKeyArrival);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
}

}  // namespace

int SendKeysCmd(clScriptLine& line) {
  const std::optional<std::vector<KeyStroke>> strokes = ParseSendKeys(line.GetOption(" ", true));
  if (!strokes) RaiseError(err::kIllegalCall);
  if (SendKeyStrokes(*strokes) && line.OptionPresent("W")) LetKeysArrive();
  return 0;
}

}  // namespace qz
