#include "interpreter/error_report.h"

#include "interpreter/last_error.h"
#include "interpreter/run_state.h"
#include "platform/dialogs.h"

namespace qz {
namespace {

void Record(const std::string& message, const std::string& title, int32_t errorNumber,
            const std::string& extraText) {
  RunState& run = Run();
  LastError& last = gLastError();
  last.Text = message;
  last.Command = 0;
  last.Number = run.gError.number != 0 ? run.gError.number : errorNumber;
  last.Description = run.gError.text;
  if (last.Description.empty()) last.Description = extraText;
  if (last.Description.empty()) last.Description = title;
  last.Time = QDateTime::currentDateTime();
  last.Line = run.gCurLine;
}

void ActOnAnswer(int16_t answer) {
  RunState& run = Run();
  if (answer == mb::kAnswerAbort) {
    run.gEndReason = 1;
    run.gStop = true;
  } else if (answer == mb::kAnswerRetry) {
    run.gCurLine -= 1;
  }
}

}  // namespace

int16_t ReportScriptError(const std::string& message, const std::string& title,
                          int16_t onlyIfError, bool handleAnswer, int32_t errorNumber,
                          const std::string& extraText, bool okOnly) {
  RunState& run = Run();
  if ((onlyIfError == -1 && !run.gError.Pending()) || run.gQueryMode) return 0;
  Record(message, title, errorNumber, extraText);
  LastError& last = gLastError();
  if (onlyIfError != 0 && last.Number == 0) {
    run.gError.Clear();
    return last.Answer;
  }
  if (last.Answer == -1) return 3;
  std::string text = message;
  if (last.Description != title) text += "\r\n" + last.Description;
  const int style = mb::kIconError | (okOnly ? mb::kOk : mb::kAbortRetryIgnore);
  last.Answer = static_cast<int16_t>(MessageBox(text, title, style));
  if (handleAnswer) ActOnAnswer(last.Answer);
  run.gError.Clear();
  return last.Answer;
}

bool ShowRuntimeError(const std::string& message, const std::string& title,
                      int16_t onlyIfError) {
  RunState& run = Run();
  if (onlyIfError == -1 && !run.gError.Pending()) return false;
  if (run.gStop || !run.gRunning) return false;
  const std::string boxTitle = "Fehler " + title + " in Zeile " + std::to_string(run.gCurLine);
  const int answer = MessageBox(message + "\r\n" + run.gError.text, boxTitle,
                                mb::kIconWarning | mb::kAbortRetryIgnore);
  if (answer == mb::kAnswerAbort) {
    run.gEndReason = 1;
    run.gStop = true;
    return true;
  }
  if (answer == mb::kAnswerRetry) run.gCurLine -= 1;
  return false;
}

}  // namespace qz
