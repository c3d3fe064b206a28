#pragma once
// The run time's state lives in one Runtime object: one state struct per
// subsystem, created on first use and destroyed with the Runtime (last created,
// first destroyed). The program has one; every test makes a fresh one.
//
//   struct RunState { int32_t gCurLine = 0; ... };
//   CurrentState<RunState>().gCurLine = 5;
//
// The current runtime's states are what the interpreter asks for on every line,
// many times over: such a lookup is one load and a test, since each state type
// keeps where it lives in the current runtime until another runtime becomes
// current. A lookup in a given runtime is a compare and a load: each state type
// remembers where it lives in the runtime that looked it up last (runtimes are
// told apart by a serial number, never by their address, which a fresh runtime
// may reuse). Only another runtime, or the first lookup of a state, goes to the
// runtime's table of states (an index into a vector: each state type gets its
// index once).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qz {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  template <class State>
  State& Get() {
    const Remembered<State>& remembered = lastFound<State>;
    if (remembered.runtime == serial_) [[likely]] return *remembered.state;
    return Find<State>();
  }

 private:
  // Where a state type was found last, and in which runtime.
  template <class State>
  struct Remembered {
    uint64_t runtime = 0;  // no runtime has the serial 0
    State* state = nullptr;
  };
  template <class State>
  static inline Remembered<State> lastFound{};

  template <class State>
  [[gnu::noinline]] State& Find() {
    static const size_t id = NextStateId();
    State& state = id < slots_.size() && slots_[id]
                       ? static_cast<Holder<State>*>(slots_[id])->value
                       : Create<State>(id);
    lastFound<State> = Remembered<State>{serial_, &state};
    return state;
  }

  template <class State>
  State& Create(size_t id) {
    if (id >= slots_.size()) slots_.resize(id + 1, nullptr);
    auto holder = std::make_unique<Holder<State>>();
    slots_[id] = holder.get();
    owned_.push_back(std::move(holder));
    return static_cast<Holder<State>*>(slots_[id])->value;
  }

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class State>
  struct Holder : HolderBase {
    State value{};
  };
  static size_t NextStateId();
  static uint64_t NextSerial();

  const uint64_t serial_;
  std::vector<HolderBase*> slots_;                  // by state id; not owning
  std::vector<std::unique_ptr<HolderBase>> owned_;  // creation order
};

namespace detail {
// The runtime ScopedRuntime made current; none: the program's own.
inline Runtime* gCurrentRuntime = nullptr;
Runtime& ProgramRuntime();

// Where each state type lives in the current runtime, once asked there; null
// again whenever the current runtime changes or ends.
template <class State>
inline State* gCurrentState = nullptr;
// Has `forget` run whenever the states of the current runtime are forgotten.
void OnCurrentStatesForgotten(void (*forget)());
void ForgetCurrentStates();
}  // namespace detail

// The current runtime. The program makes one at start; tests use ScopedRuntime.
inline Runtime& Rt() {
  Runtime* current = detail::gCurrentRuntime;
  return current ? *current : detail::ProgramRuntime();
}

namespace detail {
template <class State>
[[gnu::noinline]] State& FindCurrentState() {
  static const bool forgettable = [] {
    OnCurrentStatesForgotten([] { gCurrentState<State> = nullptr; });
    return true;
  }();
  (void)forgettable;
  State& state = Rt().Get<State>();
  gCurrentState<State> = &state;
  return state;
}
}  // namespace detail

// The state of type State in the current runtime.
template <class State>
State& CurrentState() {
  if (State* state = detail::gCurrentState<State>) [[likely]] return *state;
  return detail::FindCurrentState<State>();
}

// Makes a runtime current for its lifetime and restores the previous one.
class ScopedRuntime {
 public:
  explicit ScopedRuntime(Runtime& runtime);
  ~ScopedRuntime();
  ScopedRuntime(const ScopedRuntime&) = delete;
  ScopedRuntime& operator=(const ScopedRuntime&) = delete;

 private:
  Runtime* previous_;
};

}  // namespace qz
