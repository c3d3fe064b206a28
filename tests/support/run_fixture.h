#pragma once
// A fresh runtime for tests of runs and program ends: the current script is built
// line by line, fake command handlers record the lines they run, boxes go to a
// dialog log (answers from a list), and the process end throws ProgramEnded, so a
// test sees the end of the program and its exit code instead of losing its
// process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/run/dispatch.h"
#include "core/run/program_end.h"
#include "core/run/run_loop.h"
#include "core/run/script_loading.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/runtime.h"
#include "support/dialog_automation.h"
#include "support/script_files.h"
#include "support/script_harness.h"
#include "support/temp_tree.h"

namespace qz::test {

// Not a std::exception, so no step guard of the run time takes it for a failure.
struct ProgramEnded {
  int exitCode;
};

class RunFixture : public ::testing::Test {
 protected:
  RunFixture() { FreshRuntime(); }

  // Starts over with a new runtime: no lines, neutral services, nothing recorded.
  void FreshRuntime() {
    use_.reset();
    runtime_ = std::make_unique<Runtime>();
    use_.emplace(*runtime_);
    ProgramEnd().endProcess = [](int exitCode) { throw ProgramEnded{exitCode}; };
    executed_.clear();
  }

  // Answers for the boxes to come, one a box; starts a new log.
  void Answer(const std::vector<std::string>& answers) {
    std::string text;
    for (const std::string& answer : answers) text += answer + "\n";
    dialogs_.Answer(text);
  }
  std::vector<DialogEntry> Dialogs() const { return dialogs_.Entries(); }

  clScriptLine& AddLine(int32_t command, int32_t flags = 0, const std::string& mainPara = {}) {
    clScriptLine& line = CurrentScript().AddLine();
    line.Command = command;
    line.Flags = flags;
    if (!mainPara.empty()) line.SetOption(" ", mainPara);
    return line;
  }

  // The handler of a command records the lines it runs, then does what it is told.
  void Record(int32_t command, std::function<void()> then = {}) {
    Dispatch().commands[command] = [this, then](clScriptLine&) {
      executed_.push_back(qz::Run().gCurLine);
      if (then) then();
      return 0;
    };
  }

  // Runs from a start line in a mode; the exit code when the program ended,
  // nothing when RunScript returned.
  std::optional<int> RunFrom(int32_t startLine, int16_t mode = runmode::kMain) {
    try {
      RunScript(startLine, mode);
    } catch (const ProgramEnded& end) {
      return end.exitCode;
    }
    return std::nullopt;
  }

  // Writes the lines as a script file, loads it and runs it from its start to its
  // end; the text of the last box shown, "" when none was.
  std::string RunFileToEnd(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = tree_.Write(name, testing::CrLfLines(lines));
    int32_t start = 0;
    EXPECT_TRUE(LoadScriptFile(path, start));
    RunFrom(1, runmode::kMain);
    const std::vector<DialogEntry> shown = Dialogs();
    return shown.empty() ? std::string() : shown.back().text;
  }

  TempTree tree_;
  AutomatedDialogs dialogs_{tree_.Path()};
  std::unique_ptr<Runtime> runtime_;
  std::optional<ScopedRuntime> use_;
  std::vector<int32_t> executed_;
};

}  // namespace qz::test
