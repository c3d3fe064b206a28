#include "system/processes/output_capture.h"

#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "system/processes/child_process.h"
#include "system/processes/program_launch.h"
#include "system/processes/program_start_state.h"

namespace qz {
namespace {

// The run time's texts end their lines with CR LF, as the loops and splitters
// that walk them expect; Linux programs end theirs with a lone LF.
std::string WithCrLfLineEnds(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

}  // namespace

std::string RunCaptureOutput(std::string_view commandLine, bool captureStdOut, bool captureStdErr,
                             bool fromUtf8) {
  return CaptureOutput(RequestForCommandLine(commandLine), captureStdOut, captureStdErr, fromUtf8);
}

std::string CaptureOutput(SpawnRequest request, bool captureStdOut, bool captureStdErr,
                          bool fromUtf8) {
  if (!captureStdOut && !captureStdErr) RaiseError(err::kIllegalCall);
  request.captureOutput = captureStdOut;
  request.captureErrors = captureStdErr;
  ChildProcess child(request);
  if (!child.Started()) return std::string(kCaptureStartFailed);
  std::string output = child.ReadOutput(ScriptWaitHooks());
  ProgramStarts().gLastPid = child.Pid();
  if (fromUtf8 && IsValidUtf8(output)) output = Utf8ToAnsi(output);
  ReplaceText(output, "\r\r", "\r");
  return WithCrLfLineEnds(output);
}

}  // namespace qz
