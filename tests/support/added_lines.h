#pragma once
// Lines added to the current script by an in-process test: a command with its
// options in the order given (an option may stand more than once).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/script/script_line.h"
#include "model/script/script_state.h"

namespace qz::test {

using AddedOptions = std::initializer_list<std::pair<const char*, std::string>>;

inline clScriptLine& AddScriptLine(int32_t command, AddedOptions options) {
  clScriptLine& line = CurrentScript().AddLine();
  line.Command = command;
  for (const auto& [name, value] : options) line.SetOption(name, value, true);
  return line;
}

}  // namespace qz::test
