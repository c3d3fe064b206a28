#include "system/processes/output_capture.h"

#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/text.h"
#include "system/processes/child_process.h"
#include "system/processes/program_launch.h"
#include "system/processes/program_start_state.h"

namespace qz {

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
  return output;
}

}  // namespace qz
