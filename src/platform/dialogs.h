#pragma once
// The one dialog service: every box of the run time goes through it. On a display
// it shows Qt dialogs with German captions. Automated runs:
//   QUAZOR_DIALOG_LOG=<file>      every box is appended to the file, none is shown
//   QUAZOR_DIALOG_ANSWERS=<file>  answers, one per line, taken in order
// Without a display and without these settings, boxes go to stderr and take their
// default answer.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The classic message-box style word: buttons (low 4 bits), icon, default button.
namespace mb {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kIconError = 16;
inline constexpr int kIconQuestion = 32;
inline constexpr int kIconWarning = 48;
inline constexpr int kIconInformation = 64;
inline constexpr int kDefaultButton2 = 256;
inline constexpr int kDefaultButton3 = 512;
inline constexpr int kDefaultButton4 = 768;
// Answers.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace mb

// Shows a message box; text and title are Windows-1252. Returns the answer number.
int MessageBox(std::string_view text, std::string_view title, int style);

// Shows an input box. The typed text (Windows-1252), or nothing when cancelled.
// password: typed characters show as "*".
std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, bool password = false);

// The system beep.
void Beep();

// Re-reads QUAZOR_DIALOG_LOG and QUAZOR_DIALOG_ANSWERS (tests change them).
void ResetDialogService();

}  // namespace qz
