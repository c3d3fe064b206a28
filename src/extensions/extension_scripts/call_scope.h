#pragma once
// The run state that every call into extension code borrows and gives back:
// extension routines run as nested runs inside whatever the caller was doing, so
// a script error, an abort or a thrown fault inside them must leave the caller's
// program counter and run flags as they were.
#include <cstdint>

#include "model/script/run_state.h"

namespace qz {

class ExtensionCallScope {
 public:
  // withStop: the stop request is given back too (property reads and writes of
  // the main script, which must not lose a stop the user asked for).
  explicit ExtensionCallScope(bool withStop);
  ~ExtensionCallScope();
  ExtensionCallScope(const ExtensionCallScope&) = delete;
  ExtensionCallScope& operator=(const ExtensionCallScope&) = delete;

 private:
  RunState& run_;
  bool running_;
  bool outsideCall_;
  int32_t curLine_;
  bool stop_;
  bool withStop_;
};

}  // namespace qz
