#pragma once
// End-to-end harness: writes a ".QZ4" fixture (Windows-1252 bytes, CR LF lines,
// TAB fields) into a private folder, runs the real quazor binary on it in
// automated dialog mode, and hands back the exit code, the dialog log and the
// program's output.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QProcess;
class QProcessEnvironment;

namespace qz::test {

// One logged box: all fields UTF-8, escapes undone.
struct DialogEntry {
  std::string kind;  // "MsgBox" or "InputBox"
  std::string title;
  std::string text;
  std::string buttons;
  std::string answer;
};

struct ScriptRun {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::vector<DialogEntry> dialogs;
  std::string out;
  std::string err;
};

// The trace a script showed in its "Beenden" box before it ended (the lines
// ShowTraceAndEnd makes); a test failure and "" when no such box came.
std::string ShownTrace(const ScriptRun& run);
// The numbers of a trace ("12.5;3,25;"), read with either decimal sign.
std::vector<double> TracedNumbers(std::string trace);

// Joins fields with TAB: Fields({"22", "0", "", " x=1"}) is one stored script line.
std::string Fields(std::initializer_list<std::string_view> fields);

class ScriptHarness {
 public:
  // The private folder is made in the system's temporary folder, or in `base`.
  explicit ScriptHarness(const std::string& base = {});
  ~ScriptHarness();
  ScriptHarness(const ScriptHarness&) = delete;
  ScriptHarness& operator=(const ScriptHarness&) = delete;

  // The private folder the script runs in (native, trailing "/").
  const std::string& Folder() const { return folder_; }
  // Writes lines (UTF-8 in the test source) as Windows-1252 joined by CR LF, with
  // a CR LF after the last line; returns the native path.
  std::string WriteScript(std::string_view name, const std::vector<std::string>& lines);
  // Answers for the dialog service, one per box, in order.
  void SetAnswers(const std::vector<std::string>& answers);
  // An environment variable for the runs to come (LC_ALL pins a locale).
  void SetEnvironment(const std::string& name, const std::string& value);
  // Runs a program (the quazor binary unless given) with arguments in the folder.
  // A sanitizer report on the program's stderr fails the current test.
  ScriptRun Run(const std::vector<std::string>& args, const std::string& program = {});
  // Starts a program (the quazor binary unless given) as Run does, but on the
  // test's own display (an X server for X11 tests), and returns at once; Finish
  // waits for its end (at most a minute, then it is killed) and collects what Run
  // returns.
  std::unique_ptr<QProcess> StartOnDisplay(const std::vector<std::string>& args,
                                           const std::string& program = {});
  ScriptRun Finish(QProcess& process);
  // Writes the lines as "t.QZ4" behind a valid header in the stored line form
  // ("^Test", "V81") and runs it without arguments.
  ScriptRun RunLines(const std::vector<std::string>& lines);
  // Reads a file of the folder (bytes as stored).
  std::string ReadFile(std::string_view name) const;

 private:
  QProcessEnvironment Environment(bool offscreen) const;
  std::unique_ptr<QProcess> Start(const std::vector<std::string>& args, const std::string& program,
                                  bool offscreen);
  std::string LogPath() const { return folder_ + "dialogs.log"; }

  std::string folder_;
  std::vector<std::pair<std::string, std::string>> environment_;
};

// Parses a dialog log file; a missing file gives no entries.
std::vector<DialogEntry> ReadDialogLog(const std::string& path);

}  // namespace qz::test
