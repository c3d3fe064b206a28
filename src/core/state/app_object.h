#pragma once
// The application object: what the run time keeps about itself as a program in
// place of the toolkit's application object. The keyword HILFEDATEINAME sets
// the program's help file.
#include <string>

#include "platform/runtime.h"

namespace qz {

struct AppObject {
  std::string HelpFile;
};

inline AppObject& App() { return Rt().Get<AppObject>(); }

}  // namespace qz
