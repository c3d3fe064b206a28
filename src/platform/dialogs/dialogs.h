#pragma once
// The one dialog service: every box of the run time goes through it. On a display
// it shows Qt dialogs with German captions: OK "OK", Cancel "Abbrechen", Abort
// "Abbrechen", Retry "Wiederholen", Ignore "Ignorieren", Yes "Ja", No "Nein".
//
// Automated runs (read from the environment at first use and by ResetDialogService):
//   QUAZOR_DIALOG_LOG=<file>      no box is shown; each box appends one UTF-8 line:
//       MsgBox   TAB title TAB text   TAB captions TAB answer TAB icon TAB default
//       InputBox TAB title TAB prompt TAB "OK|Abbrechen" TAB answer TAB default text
//                TAB "password" or "text"
//       Properties TAB title TAB text TAB "OK" TAB ""
//     text: one line "caption<TAB>value" for each property; the answer stays
//     empty, because a properties dialog does not wait for one.
//     captions: the box's button captions in order, joined by "|"; answer: the
//     caption of the chosen button, for an input box the text or "<Abbrechen>";
//     icon: "none", "error", "question", "warning" or "information"; default: the
//     1-based number of the default button. Inside fields CR, LF, TAB and backslash
//     are written as \r \n \t \\. A password box logs its texts as one "*" a
//     character, as the screen shows them.
//   QUAZOR_DIALOG_ANSWERS=<file>  answers, one UTF-8 line each (a trailing CR is
//     ignored), taken in order across all boxes of the process. A message box takes
//     a caption (any case) or an answer number 1-7; one that is not among the box's
//     buttons gives the default button. An input box takes the line as the typed
//     text; "<Abbrechen>" cancels. A missing file or no lines left: the default
//     answer (the default button; the input box's default text).
// When either is set, or without a display (Qt's offscreen or minimal platform, or
// no QApplication), no box is shown: without a log each box is one stderr line
// "KIND: title: text -> answer", and the answer comes from the answers file or is
// the default.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The classic message-box style word: buttons (low 4 bits), icon, default button.
// A button set without a number here shows OK alone; a default button beyond the
// box's buttons selects the first.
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

// Shows a modal message box; text and title are Windows-1252. Returns the answer
// number. Escape or closing the window answers Cancel when the box has it, OK on an
// OK-only box, and is ignored otherwise.
int MessageBox(std::string_view text, std::string_view title, int style);
// Captions of a box's buttons by answer number (1 OK .. 7 No); an empty caption
// keeps the standard one. Windows-1252.
using ButtonCaptions = std::array<std::string, 8>;
// The same box with its own button captions; the log and the answers file use them.
int MessageBox(std::string_view text, std::string_view title, int style,
               const ButtonCaptions& captions);

// Shows a modal input box. The typed text (Windows-1252), or nothing when cancelled.
// password: the typed characters are hidden.
std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, bool password = false);

// One line of a properties dialog: its caption ("Gr\xF6\xDF" "e:") and its value,
// Windows-1252.
struct PropertyLine {
  std::string caption;
  std::string value;
};

// Shows the lines as a form of captions and values, with an "OK" button that
// closes it. Like the desktop's properties dialogs it does not wait: it stays
// open beside the program until the user closes it, and the call returns at
// once. Automated runs log it and take no answer.
void ShowPropertiesDialog(std::string_view title, const std::vector<PropertyLine>& lines);

// The system beep.
void Beep();

// Re-reads QUAZOR_DIALOG_LOG and QUAZOR_DIALOG_ANSWERS (tests change them) and
// starts the answers file from its first line again.
void ResetDialogService();

// Tests of the Qt dialogs themselves run on the offscreen platform, where boxes
// otherwise go to stderr: this shows them there too, until the next reset.
void ShowQtDialogsWithoutDisplay();

}  // namespace qz
