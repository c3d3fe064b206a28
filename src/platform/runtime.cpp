#include "platform/runtime.h"

#include <mutex>
#include <vector>

#include "platform/memory_reuse.h"

namespace qz {
namespace {

// About as many states as a start makes: the tables of states take their room
// once, rather than growing step by step and leaving the blocks they grew out
// of spread over the heap.
constexpr size_t kStatesAtStart = 64;

}  // namespace

// Every run time, the program's and each test's, works with the same allocator
// limits, so that benchmarks measure what the program does.
Runtime::Runtime() : serial_(NextSerial()) {
  KeepFreedMemoryForReuse();
  slots_.reserve(kStatesAtStart);
  owned_.reserve(kStatesAtStart);
}

Runtime::~Runtime() {
  // A state's destructor that asks for the current runtime's states finds them
  // in the table, as long as they are there.
  if (this == detail::gCurrentRuntime) detail::ForgetCurrentStates();
  while (!owned_.empty()) owned_.pop_back();
  if (this == detail::gCurrentRuntime) detail::ForgetCurrentStates();
}

uint64_t Runtime::NextSerial() {
  static uint64_t next = 0;
  return ++next;
}

size_t Runtime::NextStateId() {
  static size_t next = 0;
  return next++;
}

namespace {

struct ForgetList {
  std::mutex guard;
  std::vector<void (*)()> forgets;
};

ForgetList& Forgets() {
  static ForgetList* list = [] {
    auto* made = new ForgetList();
    made->forgets.reserve(kStatesAtStart);
    return made;
  }();
  return *list;
}

void MakeCurrent(Runtime* runtime) {
  if (runtime == detail::gCurrentRuntime) return;
  detail::ForgetCurrentStates();
  detail::gCurrentRuntime = runtime;
}

}  // namespace

void detail::OnCurrentStatesForgotten(void (*forget)()) {
  ForgetList& list = Forgets();
  const std::lock_guard<std::mutex> lock(list.guard);
  list.forgets.push_back(forget);
}

void detail::ForgetCurrentStates() {
  ForgetList& list = Forgets();
  const std::lock_guard<std::mutex> lock(list.guard);
  for (void (*forget)() : list.forgets) forget();
}

Runtime& detail::ProgramRuntime() {
  // The program's own runtime; it lives until the process ends.
  static Runtime* programRuntime = new Runtime();
  MakeCurrent(programRuntime);
  return *programRuntime;
}

ScopedRuntime::ScopedRuntime(Runtime& runtime) : previous_(detail::gCurrentRuntime) {
  MakeCurrent(&runtime);
}

ScopedRuntime::~ScopedRuntime() { MakeCurrent(previous_); }

}  // namespace qz
