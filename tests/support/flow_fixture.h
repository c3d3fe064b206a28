#pragma once
// A run with the real control-flow, loop, label-call and assignment commands. A
// script is built line by line from option texts (first character the option's
// name, " " the main parameter); the marker command records the lines it runs
// together with the value of the variable its main parameter names.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/flow/register_control_flow.h"
#include "commands/variables/register_variables.h"
#include "core/calls/label_calls.h"
#include "core/run/dispatch.h"
#include "core/run/lifecycle.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "support/run_fixture.h"

namespace qz::test {

inline constexpr int32_t kMark = 2;  // the marker command
inline constexpr int32_t kAssign = 22;
inline constexpr int32_t kLabel = 19;

class FlowFixture : public RunFixture {
 protected:
  FlowFixture() { Register(); }

  // After FreshRuntime the commands must be registered again.
  void Register() {
    RegisterVariables();
    RegisterLabelCalls();
    RegisterControlFlow();
    Dispatch().commands[kMark] = [this](clScriptLine& line) {
      executed_.push_back(qz::Run().gCurLine);
      const std::string name = line.MainPara();
      if (!name.empty()) values_.push_back(Var(name));
      return 0;
    };
  }

  clScriptLine& Add(int32_t command, std::initializer_list<std::string> options = {}) {
    clScriptLine& line = CurrentScript().AddLine();
    line.Command = command;
    for (const std::string& option : options) {
      line.SetOption(option.substr(0, 1), option.substr(1), true);
    }
    return line;
  }
  // A marker that records the value of a variable.
  void Mark(const std::string& variable = {}) {
    if (variable.empty()) {
      Add(kMark);
    } else {
      Add(kMark, {" " + variable});
    }
  }
  void Set(const std::string& variable, const std::string& expression) {
    Add(kAssign, {" " + expression, "=" + variable, "C"});
  }
  void Label(const std::string& name) { Add(kLabel, {" " + name}); }

  std::string Var(const std::string& name) { return CurrentScript().Variables->GetVar(name); }
  // Runs a step when the program ends, before the script is released.
  void AtQuit(std::function<void()> step) { Lifecycle().onQuitProgram.push_back(std::move(step)); }

  std::vector<std::string> values_;
};

}  // namespace qz::test
