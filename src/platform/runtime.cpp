#include "platform/runtime.h"

namespace qz {
namespace {
Runtime* gCurrentRuntime = nullptr;
}

Runtime::~Runtime() {
  while (!owned_.empty()) owned_.pop_back();
}

size_t Runtime::NextStateId() {
  static size_t next = 0;
  return next++;
}

Runtime& Rt() {
  if (!gCurrentRuntime) {
    // The program's own runtime; it lives until the process ends.
    static Runtime* programRuntime = new Runtime();
    gCurrentRuntime = programRuntime;
  }
  return *gCurrentRuntime;
}

ScopedRuntime::ScopedRuntime(Runtime& runtime) : previous_(gCurrentRuntime) {
  gCurrentRuntime = &runtime;
}

ScopedRuntime::~ScopedRuntime() { gCurrentRuntime = previous_; }

}  // namespace qz
