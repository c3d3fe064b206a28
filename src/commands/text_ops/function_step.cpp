#include "commands/text_ops/function_step.h"

#include <string_view>
#include <vector>

#include "commands/text_ops/coding_steps.h"
#include "commands/text_ops/search_steps.h"
#include "commands/text_ops/text_find.h"
#include "model/text/sorts.h"
#include "platform/text/text.h"

namespace qz::textops {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void SortStep(TextOpState& state, bool byNumber) {
  if (state.delimiter.empty()) state.delimiter = kCrLf;
  const std::vector<std::string_view> pieces =
      SplitText(state.result, state.delimiter, state.IgnoreCase());
  std::vector<std::string> parts(pieces.begin(), pieces.end());
  const auto last = static_cast<int64_t>(parts.size()) - 1;
  if (byNumber) {
    QuickSortNumeric(parts, 0, last);
  } else {
    QuickSortText(parts, 0, last);
  }
  std::string joined;
  joined.reserve(state.result.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += state.delimiter;
    joined += parts[i];
  }
  state.result = std::move(joined);
}

}  // namespace

void FunctionStep(TextOpState& state, const std::string& value) {
  if (value.empty()) return;
  const char letter = UpperChar(value.front());
  switch (letter) {
    case 'L':
      state.result = std::to_string(state.result.size());
      break;
    case 'C':
      CountStep(state);
      break;
    case 'S':
      SortStep(state, false);
      break;
    case 'N':
      SortStep(state, true);
      break;
    case 'V':
      CompareStep(state);
      break;
    case 'D':
      DifferenceStep(state);
      break;
    default:
      CodingFunctionStep(state, letter);
      break;
  }
}

}  // namespace qz::textops
