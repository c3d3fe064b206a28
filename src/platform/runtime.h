#pragma once
// The run time's state lives in one Runtime object: one state struct per
// subsystem, created on first use and destroyed with the Runtime (last created,
// first destroyed). The program has one; every test makes a fresh one.
//
//   struct RunState { int32_t gCurLine = 0; ... };
//   Rt().Get<RunState>().gCurLine = 5;
//
// Lookup is an index into a vector (each state type gets its index once), so the
// hot path pays no hashing; it is inline, and only the first lookup of a state
// leaves it to create the state.
#include <cstddef>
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
    static const size_t id = NextStateId();
    if (id < slots_.size() && slots_[id]) [[likely]] {
      return static_cast<Holder<State>*>(slots_[id])->value;
    }
    return Create<State>(id);
  }

 private:
  template <class State>
  [[gnu::noinline]] State& Create(size_t id) {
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

  std::vector<HolderBase*> slots_;                  // by state id; not owning
  std::vector<std::unique_ptr<HolderBase>> owned_;  // creation order
};

namespace detail {
// The runtime ScopedRuntime made current; none: the program's own.
inline Runtime* gCurrentRuntime = nullptr;
Runtime& ProgramRuntime();
}  // namespace detail

// The current runtime. The program makes one at start; tests use ScopedRuntime.
inline Runtime& Rt() {
  Runtime* current = detail::gCurrentRuntime;
  return current ? *current : detail::ProgramRuntime();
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
