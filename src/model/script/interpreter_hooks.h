#pragma once
// What the layers below the interpreter core (the script model, the script
// reader) need of it at run time: the expansion of the [..] references in an
// option value read with substitution, the script error report for a duplicated
// label found while a script runs, the program end when a script file is
// refused, the stop by the script when a resource file cannot be extracted
// (the user chose Abort), and the release of a script object (its stop label
// runs). The core installs them once at start-up (InstallInterpreterHooks);
// until then an option is read as written, a duplicated label found during a run
// is not reported, a refused file only fails to load and a released script
// object runs nothing. They are process-wide,
// as the interpreter they stand for is.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qz {

class clQZObject;

// An option value as the interpreter took it apart for its expansions, once; a
// line keeps it until the option changes. What it holds is the core's business.
class PreparedText {
 public:
  virtual ~PreparedText() = default;
};

struct InterpreterHooks {
  // Prepares a value; Expand then gives the text that expanding the value gives.
  // Expand holds its own share of the prepared form while script code it runs
  // may replace the caller's.
  std::shared_ptr<const PreparedText> (*Prepare)(std::string_view value) = nullptr;
  std::string (*Expand)(const std::shared_ptr<const PreparedText>& prepared) = nullptr;
  void (*ReportDuplicateLabel)(const std::string& label) = nullptr;
  // Ends the program (EndProgram) after the reader refused a script, with a
  // non-zero exit code unless the script set one.
  void (*EndProgram)() = nullptr;
  // Ends the program (QuitProgram with QuitMode) with a non-zero exit code
  // unless the script set one: the user gave up on a step the script needs.
  void (*QuitAfterFailure)(int16_t QuitMode) = nullptr;
  void (*ReleaseObject)(clQZObject& object) = nullptr;
};

InterpreterHooks& Interpreter();

}  // namespace qz
