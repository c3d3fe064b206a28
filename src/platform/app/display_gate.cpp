#include "platform/app/display_gate.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace qz {
namespace {

struct DisplayGate {
  std::function<void()> start;
  bool starting = false;
  std::vector<std::function<void()>> whenStarted;
};

DisplayGate& Gate() {
  static DisplayGate gate;
  return gate;
}

void RunStartSteps() {
  std::vector<std::function<void()>> steps = std::exchange(Gate().whenStarted, {});
  for (const std::function<void()>& step : steps) step();
}

}  // namespace

void SetDisplayStarter(std::function<void()> start) { Gate().start = std::move(start); }

bool DisplayStarted() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && application->inherits("QGuiApplication");
}

bool NeedDisplay() {
  if (DisplayStarted()) return true;
  DisplayGate& gate = Gate();
  // A step of the start that asks again gets the honest answer: not yet.
  if (!gate.start || gate.starting) return false;
  struct StartingFlag {
    bool& flag;
    explicit StartingFlag(bool& raised) : flag(raised) { flag = true; }
    ~StartingFlag() { flag = false; }
  };
  {
    const StartingFlag starting(gate.starting);
    gate.start();
  }
  if (!DisplayStarted()) return false;
  RunStartSteps();
  return true;
}

void WhenDisplayStarts(std::function<void()> step) {
  if (DisplayStarted()) {
    step();
    return;
  }
  Gate().whenStarted.push_back(std::move(step));
}

}  // namespace qz
