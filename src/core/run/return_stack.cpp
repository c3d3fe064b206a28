#include "core/run/return_stack.h"

#include "model/script/run_state.h"
#include "platform/dialogs/dialogs.h"

namespace qz {

void ReturnStack(int16_t Op, int32_t& Value) {
  std::vector<int32_t>& stack = ReturnLines();
  switch (Op) {
    case stackop::kPop:
      if (stack.empty()) {
        Value = -1;
      } else {
        Value = stack.back();
        stack.pop_back();
      }
      return;
    case stackop::kClear:
      stack.clear();
      return;
    case stackop::kPush:
      PushReturnLine(Value);
      return;
    default:
      return;
  }
}

bool PushReturnLineGrowing(int32_t line) {
  std::vector<int32_t>& stack = ReturnLines();
  if (stack.size() >= static_cast<size_t>(kReturnStackLimit)) {
    ReportStackOverflow();
    return false;
  }
  stack.push_back(line);
  return true;
}

void ReportStackOverflow() {
  MessageBox(
      "Stapel-\xDC"
      "berlauf!",
      "Fehler!", mb::kIconError);
  Run().gStop = true;
}

}  // namespace qz
