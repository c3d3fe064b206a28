#pragma once
// One reference of a text being expanded ("[Name]", "[Qz.DATEI.LAENGE x]",
// "[Preis§0.00]"), taken apart for the steps that resolve its name, and the answer
// each step gives.
#include <memory>
#include <optional>
#include <string>

namespace qz {

class ScriptView;

struct Reference {
  // The name, upper-cased: without the argument text, the "Qz." prefix and a
  // trailing "$" (the variable-prefix rule keeps the "$").
  std::string name;
  // A dotted name "CATEGORY(index).PROPERTY" in its parts, upper-cased.
  bool dotted = false;
  std::string category;
  std::string index;
  std::string property;
  // The argument text as written, and upper-cased.
  std::string args;
  std::string upperArgs;
  // The reference as written without "Qz." and the argument text ("$" kept), and
  // upper-cased.
  std::string reference;
  std::string upperReference;
  // The output format: the text after the first "§".
  bool hasFormat = false;
  std::string format;
  // The reference was written behind "Qz.".
  bool prefixed = false;
  // The reference is the end mark "[$]".
  bool endMark = false;
  // The variable-prefix rule sends the name straight to the environment, ">>"
  // and user-variable steps.
  bool variableOnly = false;
  // Query mode: no dialogs, no error reports, no changes.
  bool query = false;

  // Set by the steps: the value is not scanned again, and the current window
  // before a window selection inside this reference (put back after it).
  bool final = false;
  std::optional<std::shared_ptr<ScriptView>> savedView;
};

// What a resolution step made of a name.
enum class Answer {
  kPass,      // not this step's name: the next step tries it
  kKeywords,  // known here but without a value: the single keywords try it next
  kValue,     // the value (possibly empty) is found: it is formatted and placed
};

}  // namespace qz
