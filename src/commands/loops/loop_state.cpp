#include "commands/loops/loop_state.h"

#include "core/run/return_stack.h"
#include "model/script/script_state.h"

namespace qz {

LoopStates::Key LoopStates::KeyOf(int32_t loopStart) {
  return {&CurrentScript(), loopStart, ReturnLines().size()};
}

LoopInstance& LoopStates::At(int32_t loopStart, bool fresh) {
  LoopInstance& state = states_[KeyOf(loopStart)];
  if (fresh) {
    if (lastWindowSearch == &state) lastWindowSearch = nullptr;
    state = LoopInstance{};
  }
  return state;
}

void LoopStates::Forget(int32_t loopStart) {
  const auto found = states_.find(KeyOf(loopStart));
  if (found == states_.end()) return;
  if (lastWindowSearch == &found->second) lastWindowSearch = nullptr;
  states_.erase(found);
}

}  // namespace qz
