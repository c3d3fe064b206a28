#pragma once
// A run fixture for label calls: a run that has started (so routines may run), a
// stand-in for the return command that leaves a nested run at its own level, and
// routines made of a label, work lines and a return line. A work line records the
// routine it belongs to (its main parameter) and then does what its routine was
// told.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/calls/label_calls.h"
#include "core/run/dispatch.h"
#include "core/run/run_loop.h"
#include "model/script/run_state.h"
#include "model/script/script_context.h"
#include "model/script/script_state.h"
#include "support/run_fixture.h"

namespace qz::test {

inline constexpr int32_t kWork = 22;
inline constexpr int32_t kReturn = 45;

class LabelFixture : public RunFixture {
 protected:
  LabelFixture() { InstallCommands(); }

  // A fresh runtime with the fixture's commands; nothing recorded.
  void Restart() {
    FreshRuntime();
    ran_.clear();
    bodies_.clear();
    InstallCommands();
  }

  // As after the start of the main run: a run is active.
  static void StartRun() {
    qz::Run().gRunning = true;
    qz::Run().gMainState.Mode = 1;
  }

  void AddLabel(const std::string& name, const std::string& options = {}) {
    clScriptLine& line = AddLine(kLabelCommand, 0, name);
    if (!options.empty()) line.SetOption(options.substr(0, 1), options.substr(1));
  }
  // A label, one work line and a return line.
  void AddRoutine(const std::string& name) {
    AddLabel(name);
    AddLine(kWork, 0, name);
    AddLine(kReturn);
  }
  // What the work lines of a routine do after they are recorded.
  void OnWork(const std::string& routine, std::function<void()> body) {
    bodies_[routine] = std::move(body);
  }

  static bool Call(const std::string& name, int16_t mode = 1, bool restart = false) {
    return CallEventLabel(name, mode, restart);
  }

  std::vector<std::string> ran_;  // the routines of the work lines run, in order

 private:
  void InstallCommands() {
    Dispatch().commands[kWork] = [this](clScriptLine& line) {
      const std::string routine = line.MainPara();
      ran_.push_back(routine);
      if (const auto body = bodies_.find(routine); body != bodies_.end()) body->second();
      return 0;
    };
    Dispatch().commands[kReturn] = [](clScriptLine&) {
      RunInvocation& invocation = *CurrentInvocation();
      if (invocation.RunMode == runmode::kSubroutine ||
          invocation.RunMode == runmode::kContextLabel) {
        invocation.Exit = LineExit::kLeave;
      }
      return 0;
    };
  }

  std::map<std::string, std::function<void()>> bodies_;
};

}  // namespace qz::test
