#pragma once
// Scripts built line by line in the current script context, and run by the
// real run loop as a context label runs (a return ends the run), for benchmarks
// of whole script loops.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/run/run_loop.h"
#include "model/script/command_numbers.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"

namespace bench {

// Adds a line with its options, each a name and a value ({" ", "main"}, {"=", "x"}).
inline qz::clScriptLine& AddLine(
    int32_t command, std::initializer_list<std::pair<const char*, std::string>> options = {}) {
  qz::clScriptLine& line = qz::CurrentScript().AddLine();
  line.Command = command;
  for (const auto& [name, value] : options) line.SetOption(name, value, true);
  return line;
}

// A counting loop start "i from 1 to count".
inline void AddCountingLoop(int64_t count) {
  AddLine(qz::kLoopStartCommand, {{"Z", "i"}, {"S", "1"}, {"E", std::to_string(count)}});
}

// Runs the script from its first line to the first return.
inline void RunBuiltScript() {
  int32_t start = 1;
  int16_t mode = qz::runmode::kContextLabel;
  qz::RunScript(start, mode);
}

}  // namespace bench
