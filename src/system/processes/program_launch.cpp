#include "system/processes/program_launch.h"

#include <QCoreApplication>
#include <string>
#include <vector>

#include "model/script/run_state.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "system/processes/windows_arguments.h"

namespace qz {

SpawnRequest RequestForCommandLine(std::string_view commandLine) {
  SpawnRequest request;
  std::vector<std::string> arguments = SplitWindowsArguments(commandLine);
  if (arguments.empty()) return request;
  const std::optional<std::string> program = MapPath(arguments[0]);
  request.argv.push_back(program ? *program : AnsiToUtf8(arguments[0]));
  for (size_t i = 1; i < arguments.size(); ++i) request.argv.push_back(AnsiToUtf8(arguments[i]));
  return request;
}

WaitHooks ScriptWaitHooks() {
  WaitHooks hooks;
  hooks.letEventsRun = [] {
    if (!Run().gNoDoEvents && QCoreApplication::instance()) QCoreApplication::processEvents();
  };
  hooks.stopRequested = [] { return Run().gStop; };
  return hooks;
}

}  // namespace qz
