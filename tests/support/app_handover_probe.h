#pragma once
// Runs tests/programs/app_handover_probe: the program's start on Qt Core and the
// GUI application's take-over in the middle of its event loop.
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "support/event_pump.h"

namespace qz::test {

struct HandoverProbeRun {
  int exitCode = -1;
  std::string findings;  // the probe's line of findings, without its line end
};

// What the probe finds when everything the core loop watched went on.
inline const char* const kAllCarriedOver =
    "ticker 1 child 1 pipe 1 process 1 server 1 posted 1 blocks 1 due 1 gui 1";

// Runs the probe; `whenShown` gets the window of its button once it is shown.
inline HandoverProbeRun RunHandoverProbe(const QProcessEnvironment& environment,
                                         const std::function<void(uint64_t)>& whenShown = {}) {
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(QUAZOR_APP_HANDOVER_PROBE), {});
  HandoverProbeRun run;
  if (!probe.waitForStarted()) return run;
  bool shown = false;
  PumpUntil(
      [&] {
        while (probe.canReadLine()) {
          const std::string line = probe.readLine().trimmed().toStdString();
          if (line.rfind("window ", 0) == 0) {
            if (!shown && whenShown) whenShown(std::stoull(line.substr(7)));
            shown = true;
          } else {
            run.findings = line;
          }
        }
        return probe.state() == QProcess::NotRunning;
      },
      std::chrono::seconds(30));
  if (probe.state() != QProcess::NotRunning) {
    probe.kill();
    probe.waitForFinished();
    return run;
  }
  if (probe.exitStatus() == QProcess::NormalExit) run.exitCode = probe.exitCode();
  return run;
}

}  // namespace qz::test
