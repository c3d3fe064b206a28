#pragma once
// What the expansions under way share (substitution.h): the stand-in, the
// bounds they count together and the texts they write, and what the end of an
// expansion leaves behind.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/substitution/substitution.h"
#include "model/script/run_state.h"

namespace qz {

struct SubstitutionState {
  Substitution standIn;    // empty: the real expansion
  int depth = 0;           // expansions under way, the outermost included
  size_t rescans = 0;      // values holding "]" scanned again, by all of them together
  bool exhausted = false;  // a bound was reached: every expansion under way ends
  // The texts the expansions under way write, one for each, nested ones after
  // the ones they are nested in. A text that an expansion does not give away as
  // its result (a calculated line's) keeps its room for the next expansion at
  // that place: a line read on every pass takes no new room each time. Each
  // text stays where it is while more are added.
  std::vector<std::unique_ptr<std::string>> texts;
  size_t textsInUse = 0;
};

// While it lives, expansions start as outermost ones: the bounds of the
// expansions under way neither count them nor stop them, and come back (with
// query mode) when it ends. For script code that an expansion runs on purpose, a
// script function: its depth is bounded by the return stack instead.
class FreshExpansionBounds {
 public:
  // Inline: a script function's call makes one.
  FreshExpansionBounds()
      : state_(CurrentState<SubstitutionState>()),
        run_(Run()),
        depth_(std::exchange(state_.depth, 0)),
        rescans_(std::exchange(state_.rescans, 0)),
        exhausted_(std::exchange(state_.exhausted, false)),
        queryMode_(std::exchange(run_.gQueryMode, false)) {}
  ~FreshExpansionBounds() {
    state_.depth = depth_;
    state_.rescans = rescans_;
    state_.exhausted = exhausted_;
    run_.gQueryMode = queryMode_;
  }
  FreshExpansionBounds(const FreshExpansionBounds&) = delete;
  FreshExpansionBounds& operator=(const FreshExpansionBounds&) = delete;

 private:
  SubstitutionState& state_;
  RunState& run_;
  int depth_;
  size_t rescans_;
  bool exhausted_;
  bool queryMode_;
};

// What the end of an expansion leaves behind, for a way that had the value of
// an expansion without making one: the query mode of the expansion around it
// and, outermost, a fresh count of values scanned again.
inline void LeaveAsAnExpansionEnds(SubstitutionState& state, RunState& run) {
  run.gQueryMode = state.depth > 0 && run.gQueryMode;
  if (state.depth == 0) state.rescans = 0;
}

// Values read on every pass are short: a plain loop beats a search per bracket.
inline bool HoldsBracket(std::string_view value) {
  for (const char c : value) {
    if (c == '[' || c == ']') return true;
  }
  return false;
}

}  // namespace qz
