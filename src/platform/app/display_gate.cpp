#include "platform/app/display_gate.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

#include "platform/app/core_application.h"

namespace qz {
namespace {

struct DisplayGate {
  std::function<bool()> loadParts;
  enum class Parts { kNotLoaded, kLoading, kLoaded, kMissing } parts = Parts::kNotLoaded;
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

void SetDisplayPartsLoader(std::function<bool()> load) {
  Gate().loadParts = std::move(load);
  Gate().parts = DisplayGate::Parts::kNotLoaded;
}

bool DisplayPartsLoaded() {
  const DisplayGate& gate = Gate();
  return !gate.loadParts || gate.parts == DisplayGate::Parts::kLoaded;
}

bool NeedDisplayParts() {
  using Parts = DisplayGate::Parts;
  DisplayGate& gate = Gate();
  if (DisplayPartsLoaded()) return true;
  // A registration of the loader that asks again gets the honest answer; a
  // loader that failed is not tried again.
  if (gate.parts != Parts::kNotLoaded) return false;
  gate.parts = Parts::kLoading;
  // The display's code counts on an application from its first line on.
  Application();
  gate.parts = gate.loadParts() ? Parts::kLoaded : Parts::kMissing;
  return gate.parts == Parts::kLoaded;
}

void SetDisplayStarter(std::function<void()> start) { Gate().start = std::move(start); }

bool DisplayStarted() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && application->inherits("QGuiApplication");
}

bool NeedDisplay() {
  if (DisplayStarted()) return true;
  if (!NeedDisplayParts()) return false;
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
