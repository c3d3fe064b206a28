#include "system/processes/run_program_cmd.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/errors/error_report.h"
#include "model/script/run_state.h"
#include "model/text/splitters.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "reader/file_search.h"
#include "system/processes/associated_program.h"
#include "system/processes/child_process.h"
#include "system/processes/output_capture.h"
#include "system/processes/program_launch.h"
#include "system/processes/program_start_state.h"
#include "system/processes/shell_start.h"
#include "system/script_variable.h"

namespace qz {
namespace {

const char* const kStartFailedTitle = "Fehler bei der Ausf\xFChrung";

struct StartRequest {
  std::string file;  // as the script names it, without enclosing quotes
  std::string path;  // the file found by the file search
  std::string parameters;
  std::string folder;    // R
  std::string verb;      // B
  std::string variable;  // E
  bool shell = false;
  bool wait = false;
  bool capture = false;
};

// Walks the options in their stored order; of P, R, B and E the last one counts,
// and only its value is expanded.
StartRequest ReadOptions(const clScriptLine& line, const std::string& mainParameter) {
  StartRequest request;
  int32_t parametersAt = 0;
  int32_t folderAt = 0;
  int32_t verbAt = 0;
  int32_t variableAt = 0;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) {
    switch (name.empty() ? '\0' : name[0]) {
      case 'D':
        request.shell = true;
        break;
      case 'W':
        request.wait = true;
        break;
      case 'P':
        parametersAt = index;
        break;
      case 'R':
        folderAt = index;
        break;
      case 'B':
        verbAt = index;
        break;
      case 'E':
        variableAt = index;
        break;
      default:
        break;
    }
  }
  if (verbAt != 0) request.verb = line.ExpandedOption(verbAt);
  if (!request.verb.empty()) request.shell = true;
  if (folderAt != 0) request.folder = line.ExpandedOption(folderAt);
  if (variableAt != 0) {
    request.variable = line.ExpandedOption(variableAt);
    request.capture = true;
  }

  std::string tail;
  request.file = mainParameter;
  if (parametersAt == 0) SplitFirstQuoted(request.file, tail, " ", true);
  const std::string extra = parametersAt != 0 ? line.ExpandedOption(parametersAt) : std::string();
  request.parameters = std::string(TrimBlanks(tail + " " + extra));
  StripQuotes(request.file);
  request.path = FindFilePath(request.file);
  return request;
}

// Makes the folder of option R current for the start and the wait, and the
// folder before it current again afterwards; a folder that cannot be entered
// changes nothing.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) {
    if (folder.empty()) return;
    const std::optional<std::string> native = MapPath(folder);
    std::string before = CurrentFolder();
    if (native && SetCurrentFolder(*native)) previous_ = std::move(before);
  }
  ~WorkingFolder() {
    if (previous_) SetCurrentFolder(*previous_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The command line as a Windows program would see it, for the error report.
std::string CommandLineOf(const StartRequest& request) {
  return std::string(TrimBlanks("\"" + request.path + "\" " + request.parameters));
}

// Starts the program; a file that exists but cannot run (a document) is handed
// to the program the desktop opens its type with, followed by the file and the
// parameters.
std::unique_ptr<ChildProcess> StartProgram(const StartRequest& request) {
  auto child = std::make_unique<ChildProcess>(RequestForProgram(request.path, request.parameters));
  if (child->Started() || child->StartError() == ENOENT || child->StartError() == ENOTDIR) {
    return child;
  }
  const std::optional<std::string> document = MapPath(request.path);
  const std::string program = document ? FindAssociatedProgram(*document) : std::string();
  if (program.empty()) return child;
  SpawnRequest opening = RequestForProgram(ToScriptPath(program), request.parameters);
  opening.argv.insert(opening.argv.begin() + 1, *document);
  return std::make_unique<ChildProcess>(opening);
}

// The direct road: the process ID, 0 when the program could not start.
int32_t StartDirectly(const StartRequest& request) {
  const std::unique_ptr<ChildProcess> child = StartProgram(request);
  if (!child->Started()) return 0;
  if (request.wait) {
    ProgramStarts().gLastExitCode = child->Wait(ScriptWaitHooks()).value_or(kStillActive);
  }
  return child->Pid();
}

}  // namespace

int RunProgramCmd(clScriptLine& line) {
  const std::string mainParameter = line.GetOption(" ", true);
  if (TrimBlanks(mainParameter).empty()) {
    ShowRuntimeError("Keine Datei angegeben", "bei Ausf\xFChrung");
    return 0;
  }
  const StartRequest request = ReadOptions(line, mainParameter);
  Run().gError.Clear();
  WorkingFolder folder(request.folder);

  if (!request.shell && request.capture) {
    std::string output =
        CaptureOutput(RequestForProgram(request.path, request.parameters), true, true, true);
    SetScriptVar(request.variable, std::move(output));
    return 0;
  }

  const std::string reportText = request.shell ? request.file : CommandLineOf(request);
  const int32_t processId =
      request.shell ? ShellStart(request.verb, request.path, request.wait) : StartDirectly(request);
  ProgramStarts().gLastPid = processId;
  if (processId == 0 || Run().gError.Pending()) ReportScriptError(reportText, kStartFailedTitle);
  return 0;
}

}  // namespace qz
