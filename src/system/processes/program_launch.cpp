#include "system/processes/program_launch.h"

#include <optional>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "platform/app/core_application.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "system/processes/windows_arguments.h"

namespace qz {
namespace {

std::string NativeProgram(std::string_view program) {
  const std::optional<std::string> native = MapPath(program);
  return native ? *native : AnsiToUtf8(program);
}

SpawnRequest RequestFor(std::string_view program, const std::vector<std::string>& arguments,
                        size_t first) {
  SpawnRequest request;
  request.argv.push_back(NativeProgram(program));
  for (size_t i = first; i < arguments.size(); ++i)
    request.argv.push_back(AnsiToUtf8(arguments[i]));
  return request;
}

}  // namespace

SpawnRequest RequestForProgram(std::string_view program, std::string_view parameters) {
  return RequestFor(program, SplitWindowsArguments(parameters), 0);
}

SpawnRequest RequestForCommandLine(std::string_view commandLine) {
  const std::vector<std::string> arguments = SplitWindowsArguments(commandLine);
  if (arguments.empty()) return {};
  return RequestFor(arguments[0], arguments, 1);
}

WaitHooks ScriptWaitHooks() {
  WaitHooks hooks;
  hooks.letEventsRun = [] {
    if (!Run().gNoDoEvents) LetEventsThrough();
  };
  hooks.stopRequested = [] { return Run().gStop; };
  return hooks;
}

}  // namespace qz
