#pragma once
// The answer and the error text of the last multimedia command, read by the
// keywords MULTIMEDIA and MULTIMEDIAFEHLER. The media layer writes them.
#include <string>

#include "platform/runtime.h"

namespace qz {

struct MciResults {
  std::string gMciResult;
  std::string gMciError;
};

inline MciResults& Mci() { return CurrentState<MciResults>(); }

}  // namespace qz
