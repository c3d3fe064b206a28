#pragma once
// What the layers below the interpreter core (the script model, the script
// reader) need of it at run time: the expansion of the [..] references in an
// option value read with substitution, the script error report for a duplicated
// label found while a script runs, and the program end when a script file is
// refused. The core installs them once at start-up (InstallInterpreterHooks);
// until then an option is read as written, a duplicated label found during a run
// is not reported and a refused file only fails to load. They are process-wide,
// as the interpreter they stand for is.
#include <string>

namespace qz {

struct InterpreterHooks {
  std::string (*Substitute)(std::string text) = nullptr;
  void (*ReportDuplicateLabel)(const std::string& label) = nullptr;
  void (*EndProgram)() = nullptr;
};

InterpreterHooks& Interpreter();

}  // namespace qz
