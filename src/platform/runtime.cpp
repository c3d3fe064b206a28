#include "platform/runtime.h"

#include "platform/memory_reuse.h"

namespace qz {

// Every run time, the program's and each test's, works with the same allocator
// limits, so that benchmarks measure what the program does.
Runtime::Runtime() : serial_(NextSerial()) { KeepFreedMemoryForReuse(); }

Runtime::~Runtime() {
  while (!owned_.empty()) owned_.pop_back();
}

uint64_t Runtime::NextSerial() {
  static uint64_t next = 0;
  return ++next;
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
