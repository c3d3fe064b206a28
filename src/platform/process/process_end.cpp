// Clean-ups are taken off the list before they run, so a clean-up that ends the
// process again only carries on with the ones still waiting, and the first exit
// code stays.
#include "platform/process/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace qz {
namespace {

struct ExitCleanup {
  std::string name;
  std::function<void()> run;
};

struct EndState {
  std::vector<ExitCleanup> cleanups;  // in registration order
  bool ending = false;
  int exitCode = 0;
};

EndState& EndStates() {
  static EndState state;
  return state;
}

void ReportFailure(const std::string& name, const char* reason) {
  std::fprintf(stderr, "quazor: clean-up \"%s\" failed: %s\n", name.c_str(), reason);
}

void RunGuarded(const ExitCleanup& cleanup) {
  try {
    cleanup.run();
  } catch (const std::exception& fault) {
    ReportFailure(cleanup.name, fault.what());
  } catch (...) {
    ReportFailure(cleanup.name, "unknown exception");
  }
}

// The C++ standard streams stay synchronised with C's (nothing turns that off),
// so what is written to them is in C's buffers already. The program includes
// no <iostream>: including it anywhere sets the streams up at every start.
void FlushOutput() { std::fflush(nullptr); }

}  // namespace

void AddExitCleanup(std::string name, std::function<void()> cleanup) {
  if (!cleanup) return;
  EndStates().cleanups.push_back({std::move(name), std::move(cleanup)});
}

void EndProcess(int exitCode) {
  EndState& state = EndStates();
  if (!state.ending) {
    state.ending = true;
    state.exitCode = exitCode;
  }
  while (!state.cleanups.empty()) {
    ExitCleanup next = std::move(state.cleanups.back());
    state.cleanups.pop_back();
    RunGuarded(next);
  }
  FlushOutput();
  _exit(state.exitCode & 0xFF);
}

}  // namespace qz
