#include "platform/runtime.h"

namespace qz {

Runtime::~Runtime() {
  while (!owned_.empty()) owned_.pop_back();
}

size_t Runtime::NextStateId() {
  static size_t next = 0;
  return next++;
}

Runtime& detail::ProgramRuntime() {
  // The program's own runtime; it lives until the process ends.
  static Runtime* programRuntime = new Runtime();
  gCurrentRuntime = programRuntime;
  return *programRuntime;
}

ScopedRuntime::ScopedRuntime(Runtime& runtime) : previous_(detail::gCurrentRuntime) {
  detail::gCurrentRuntime = &runtime;
}

ScopedRuntime::~ScopedRuntime() { detail::gCurrentRuntime = previous_; }

}  // namespace qz
