#pragma once
// The automated mode of the dialog service: the answers file that replaces the
// user, and the record of each box (the dialog log, else one line on stderr).
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// One box as it is recorded; every field UTF-8.
struct DialogRecord {
  std::string kind;  // "MsgBox" or "InputBox"
  std::string title;
  std::string text;
  std::string buttons;
  std::string answer;
  std::vector<std::string> extras;  // further log fields after the answer
  bool withButtons = true;          // false: a box without buttons logs no such field
};

// CR, LF, TAB and backslash written as \r \n \t \\, so that a box stays one line
// and its fields stay apart.
std::string EscapeLogField(std::string_view utf8);

class DialogAutomation {
 public:
  // Reads QUAZOR_DIALOG_LOG, QUAZOR_DIALOG_ANSWERS and the answers file now.
  static DialogAutomation FromEnvironment();

  // A log or an answers file is set: boxes are answered without the user.
  bool Active() const { return !logPath_.empty() || answersSet_; }
  // The next line of the answers file (UTF-8, trailing CR removed); nothing when
  // there is no file or its lines are used up.
  std::optional<std::string> NextAnswer();
  // Appends the box to the log (opened and closed for each box, so a crashing
  // program still leaves it); without a log, one line on stderr.
  void Record(const DialogRecord& record) const;
  // The same for a box with its own fields after the kind (UTF-8; the last is
  // the answer on stderr).
  void Record(std::string_view kind, const std::vector<std::string>& fields) const;
  // A log file is set (windows that are no boxes log their state only then).
  bool Logging() const { return !logPath_.empty(); }

 private:
  void Write(const std::string& logLine, const std::string& stderrLine) const;

  std::string logPath_;
  bool answersSet_ = false;
  std::deque<std::string> answers_;
};

// Makes a relative QUAZOR_DIALOG_LOG name a file of the folder the program was
// started in, before a script's folder becomes current. Called first thing at
// program start, while the process has one thread.
void AnchorDialogLogToStartFolder();

// The automation that answers the boxes now (a log or answers file is set, or
// there is no display); nullptr while the user answers them.
DialogAutomation* AutomationInCharge();

}  // namespace qz
