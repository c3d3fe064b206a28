// The boxes are modal: while one is open, Qt goes on processing events, so event
// routines may run nested inside a report. The error label runs before any box,
// so a script can change how the report ends (FEHLER.BEHANDELN) from its label.
#include "core/errors/error_report.h"

#include "core/calls/label_calls.h"
#include "core/errors/last_error.h"
#include "core/run/program_end.h"
#include "model/script/run_state.h"
#include "model/script/script_state.h"
#include "platform/clock.h"
#include "platform/dialogs/default_pointer.h"
#include "platform/dialogs/dialogs.h"

namespace qz {
namespace {

constexpr int16_t kEndAborted = 1;
constexpr int16_t kSilentResult = 3;

int ShowBox(const std::string& text, const std::string& title, int style) {
  DefaultPointer pointer;
  return MessageBox(text, title, style);
}

int32_t CommandAtCurrentLine() {
  const clScriptLine* line = CurrentScript().Cmd(Run().gCurLine);
  return line ? line->Command : 0;
}

void Record(const std::string& message, const std::string& title, int32_t errorNumber,
            const std::string& extraText) {
  const RunState& run = Run();
  LastErrorRecord& last = LastError();
  last.Text = message;
  last.Command = CommandAtCurrentLine();
  last.Number = run.gError.number != 0 ? run.gError.number : errorNumber;
  last.Description = run.gError.text;
  if (last.Description.empty()) last.Description = extraText;
  if (last.Description.empty()) last.Description = title;
  last.Time = CurrentDateTime();
  last.Line = run.gCurLine;
}

void RunErrorLabel() {
  if (!Run().gRunning) return;
  const std::string label = CurrentScript().ErrorLabel;
  if (FindLabel(label) < 0) return;
  int16_t mode = eventmode::kEvent;
  CallEventLabel(label, mode, false);
}

// Abort ends the program as a user abort (which runs "Programm_Abbruch"); Retry
// lets the run loop execute the same line again.
void ActOnAnswer(int answer) {
  if (answer == mb::kAnswerAbort) EndRunAborted();
  if (answer == mb::kAnswerRetry) Run().gCurLine -= 1;
}

void ShowErrorBox(const std::string& message, const std::string& title, bool handleAnswer,
                  bool okOnly) {
  LastErrorRecord& last = LastError();
  std::string text = message;
  if (last.Description != title) text += "\r\n" + last.Description;
  const int buttons = okOnly ? mb::kOk : mb::kAbortRetryIgnore;
  last.Answer = static_cast<int16_t>(ShowBox(text, title, mb::kIconError | buttons));
  if (handleAnswer) ActOnAnswer(last.Answer);
}

}  // namespace

void EndRunAborted() {
  Run().gEndReason = kEndAborted;
  QuitProgram(quitmode::kUserAbort);
}

int16_t ReportScriptError(const std::string& message, const std::string& title, int16_t onlyIfError,
                          bool handleAnswer, int32_t errorNumber, const std::string& extraText,
                          bool okOnly) {
  RunState& run = Run();
  if ((onlyIfError == -1 && !run.gError.Pending()) || run.gQueryMode) return 0;
  Record(message, title, errorNumber, extraText);
  RunErrorLabel();
  LastErrorRecord& last = LastError();
  if (onlyIfError == 0 || last.Number != 0) {
    if (last.Answer == kErrorsSilent) return kSilentResult;
    last.Answer = 0;
    if (CurrentScript().ShowErrors) {
      ShowErrorBox(message, title, handleAnswer, okOnly);
    } else {
      last.Answer = kErrorsNotShown;
    }
  }
  run.gError.Clear();
  return last.Answer;
}

bool ShowRuntimeError(const std::string& message, const std::string& title, int16_t onlyIfError) {
  RunState& run = Run();
  if (onlyIfError == -1 && !run.gError.Pending()) return false;
  if (!CurrentScript().ShowErrors || run.gStop || !run.gRunning) return false;
  const std::string boxTitle = "Fehler " + title + " in Zeile " + std::to_string(run.gCurLine);
  const int answer = ShowBox(message + "\r\n" + run.gError.text, boxTitle,
                             mb::kIconWarning | mb::kAbortRetryIgnore);
  if (answer == mb::kAnswerAbort) {
    run.gEndReason = kEndAborted;
    QuitProgram(quitmode::kByScript);
    return true;
  }
  if (answer == mb::kAnswerRetry) run.gCurLine -= 1;
  return false;
}

bool ShowRuntimeErrorFor(int errorNumber, const std::string& message, const std::string& title) {
  PendingError& pending = Run().gError;
  pending.number = errorNumber;
  pending.text = ErrorDescription(errorNumber);
  const bool aborted = ShowRuntimeError(message, title);
  pending.Clear();
  return aborted;
}

}  // namespace qz
