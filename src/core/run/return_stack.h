#pragma once
// gReturnStack: the lines to go back to. A call of the main flow pushes the line
// of the call and its return pops it; a nested run's caller pushes the line that
// the nested run interrupts and pops it afterwards. At most 601 entries: a push
// beyond that is refused with the overflow box and stops the run, so endless
// recursion in a script ends as a script error.
#include <cstdint>
#include <vector>

#include "platform/runtime.h"

namespace qz {

// The most entries the stack holds (601 may be stored).
inline constexpr int32_t kReturnStackLimit = 601;

struct ReturnStackState {
  std::vector<int32_t> gReturnStack;  // the last entry is the top
};

inline std::vector<int32_t>& ReturnLines() { return CurrentState<ReturnStackState>().gReturnStack; }

// The operations of the return stack, by their classic codes.
namespace stackop {
inline constexpr int16_t kPop = -1;
inline constexpr int16_t kClear = 0;
inline constexpr int16_t kPush = 1;
}  // namespace stackop

// kPop: Value = the top entry, removed; -1 when the stack is empty. kClear: the
// stack becomes empty. kPush: Value is appended; with the stack full nothing is
// pushed and ReportStackOverflow runs. Other codes do nothing.
void ReturnStack(int16_t Op, int32_t& Value);

// The box "Stapel-Überlauf!" titled "Fehler!" (critical icon), then the stop flag.
// Also the answer of the run loop when nested runs go deeper than the stack allows.
void ReportStackOverflow();

// The push of ReturnStack when the stack must grow or is full: false when it
// was full (the overflow was reported).
bool PushReturnLineGrowing(int32_t line);

// The push of ReturnStack: false when the stack was full (the overflow was
// reported). Inline: every routine and function call pushes, nearly always
// into room the stack has.
[[gnu::always_inline]] inline bool PushReturnLine(int32_t line) {
  std::vector<int32_t>& stack = ReturnLines();
  if (stack.size() < stack.capacity() && stack.size() < static_cast<size_t>(kReturnStackLimit))
      [[likely]] {
    stack.push_back(line);
    return true;
  }
  return PushReturnLineGrowing(line);
}

}  // namespace qz
