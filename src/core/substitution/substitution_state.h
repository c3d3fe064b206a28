#pragma once
// What the expansions under way share (substitution.h): the stand-in, the
// bounds they count together and the texts they write, and what the end of an
// expansion leaves behind.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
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
