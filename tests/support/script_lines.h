#pragma once
// Stored script lines for end-to-end fixtures: "command TAB flags TAB para" and
// one field per option (its one-character name, then its value; " " is the main
// parameter). Lines of the common commands are named after what they do.
#include <initializer_list>
#include <string>

namespace qz::test {

inline std::string Line(const char* command, std::initializer_list<std::string> options = {}) {
  std::string line = std::string(command) + "\t0\t";
  for (const std::string& option : options) line += "\t" + option;
  return line;
}

inline std::string Label(const std::string& name) { return Line("19", {" " + name}); }
// A message box showing the text (the harness reads what boxes show).
inline std::string Show(const std::string& text) { return Line("3", {" " + text}); }
inline std::string If(const std::string& condition) { return Line("29", {" " + condition}); }
inline std::string Else(const std::string& condition = {}) {
  return condition.empty() ? Line("17") : Line("17", {" " + condition});
}
inline std::string EndIf() { return Line("18"); }
inline std::string Return() { return Line("45"); }
// The end command: the program ends.
inline std::string End() { return Line("5", {"C"}); }

// The value as text (references expanded).
inline std::string Assign(const std::string& variable, const std::string& value) {
  return Line("22", {" " + value, "=" + variable});
}
// The value evaluated as an expression.
inline std::string Calculate(const std::string& variable, const std::string& value) {
  return Line("22", {" " + value, "=" + variable, "C"});
}
// The process exit code; the system variable evaluates the value itself.
inline std::string ExitCode(const std::string& value) { return Assign("SYSTEM.EXITCODE", value); }

// Appends a value and a ";" to the trace variable t.
inline std::string Trace(const std::string& value) {
  return Line("22", {" " + value + ";", "=t", "A"});
}
// Shows the trace in the end command's box titled "Beenden" and ends the script.
inline std::string ShowTraceAndEnd() { return Line("5", {"M[t]", "C"}); }

}  // namespace qz::test
