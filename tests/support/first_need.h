#pragma once
// Comparing a script run with and without the Qt application made before its
// first line: the program makes the application (and with it the default locale)
// only on first need, and a script must see the same either way.
#include <string>
#include <vector>

#include "support/script_harness.h"
#include "support/script_lines.h"

namespace qz::test {

// Lines that make the application at once and leave nothing running.
inline std::vector<std::string> MakeTheApplicationFirst() {
  return {Assign("TIMER(Frueh).START", "100000"), Assign("TIMER(Frueh).STOPP", "")};
}

// What the user sees of a run: exit code, every box, standard output and error.
inline std::string Seen(const ScriptRun& run) {
  std::string seen = "exit " + std::to_string(run.exitCode) + "\n";
  for (const DialogEntry& box : run.dialogs) {
    seen +=
        box.kind + "|" + box.title + "|" + box.text + "|" + box.buttons + "|" + box.answer + "\n";
  }
  return seen + "out " + run.out + "\nerr " + run.err;
}

}  // namespace qz::test
