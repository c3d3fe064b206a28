#include "commands/text_ops/text_op_cmd.h"

#include <memory>
#include <string>
#include <utility>

#include "commands/text_ops/coding_steps.h"
#include "commands/text_ops/field_step.h"
#include "commands/text_ops/function_step.h"
#include "commands/text_ops/hex_steps.h"
#include "commands/text_ops/piece_steps.h"
#include "commands/text_ops/search_steps.h"
#include "commands/text_ops/text_op_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"

namespace qz {
namespace {

using textops::TextOpState;

constexpr size_t kBracketPairLength = 2;

void SetStart(TextOpState& state, const std::string& value) {
  const int32_t start = textops::Whole32(value);
  state.start = start < 1 ? -1 : start;
}

// The option's value is the step's to keep: the text itself moves into the state.
void RunStep(TextOpState& state, char option, std::string& value) {
  switch (option) {
    case ' ':
      state.source = std::move(value);
      state.result.SetToSource();
      break;
    case 'H':
      state.backwards = true;
      break;
    case 'O':
      SetStart(state, value);
      break;
    case 'G':
      state.compareMode = 0;
      break;
    case 'W':
      state.brackets = value.size() < kBracketPairLength ? "" : value.substr(0, kBracketPairLength);
      break;
    case 'Q':
      state.wildcard = true;
      break;
    case 'B':
      textops::PartNumberStep(state);
      break;
    case 'D':
      textops::SearchStep(state, value);
      break;
    case 'E':
      textops::ReplaceStep(state, value);
      break;
    case 'T':
      state.delimiter = value.empty() ? " " : value;
      break;
    case 'P':
      textops::SetOffsetStep(state, value);
      break;
    case 'J':
      textops::EnclosedStep(state);
      break;
    case 'U':
      state.fieldMode = true;
      break;
    case 'N':
      textops::FieldStep(state, value);
      break;
    case 'L':
      textops::LeftStep(state);
      break;
    case 'R':
      textops::RightStep(state);
      break;
    case 'A':
      textops::TrimAndUnquoteStep(state);
      break;
    case 'M':
      textops::TrimStep(state);
      break;
    case 'I':
      state.hexSeparator = value;
      break;
    case 'C':
      textops::ToHexStep(state);
      break;
    case 'K':
      textops::FromHexStep(state);
      break;
    case 'S':
      textops::SetKeyStep(state, value);
      break;
    case 'Y':
      textops::ScrambleStep(state, true);
      break;
    case 'Z':
      textops::ScrambleStep(state, false);
      break;
    case 'F':
      textops::FunctionStep(state, value);
      break;
    case 'X':
      textops::CutStep(state, value);
      break;
    default:
      break;
  }
}

}  // namespace

void TextOpCmd(const clScriptLine& Line) {
  textops::Offset() = 0;
  textops::FoundLength() = 0;
  const std::string target = Line.GetOption("=", true);
  TextOpState state;
  int32_t index = 0;
  std::string name;
  std::string value;
  while (Line.GetNextOption(index, name, value, true)) {
    if (!name.empty()) RunStep(state, name.front(), value);
  }
  // Held across the call: the system-variable writer may run script code.
  const std::shared_ptr<clVarContext> variables = CurrentScript().Variables;
  const size_t resultLength = state.result.size();
  if (variables) variables->SetVar(target, state.result.Take(state.source));
  if (textops::FoundLength() == 0) textops::FoundLength() = textops::Count32(resultLength);
}

}  // namespace qz
