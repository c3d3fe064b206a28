#include "commands/variables/var_stack_cmd.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "commands/variables/assign_cmd.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"

namespace qz {
namespace {

constexpr int16_t kClear = -1;
constexpr int16_t kSave = 1;
constexpr int16_t kRestore = 0;

void Swap(clVarContext& context, std::string first, std::string second) {
  StripBrackets(first);
  StripBrackets(second);
  std::string firstValue = context.GetVar(first);
  std::string secondValue = context.GetVar(second);
  context.SetVar(first, std::move(secondValue));
  context.SetVar(second, std::move(firstValue));
}

}  // namespace

void VarStackCmd(const clScriptLine& line) {
  // Held across the command: an operation may assign system variables that run
  // script code.
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return;
  std::optional<int16_t> pending;
  std::string mask;
  bool swap = false;
  std::string first;
  std::string second;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value)) {
    switch (name.empty() ? '\0' : name.front()) {
      case 'L':
        pending = kClear;
        break;
      case 'S':
        pending = kSave;
        break;
      case 'W':
        pending = kRestore;
        break;
      case 'N':
        mask = value;
        break;
      case 'A':
        if (pending) context->PushPopVariablen(*std::exchange(pending, std::nullopt), value, mask);
        break;
      case 'T':
        swap = true;
        break;
      case 'Q':
        first = value;
        break;
      case 'Z':
        second = value;
        break;
      case 'D':
        return;
      default:
        break;
    }
  }
  if (pending) context->PushPopVariablen(*pending, {}, mask);
  if (swap && !first.empty() && !second.empty()) Swap(*context, first, second);
}

}  // namespace qz
