#include "sysvars/writer/mid_keyword.h"

#include <algorithm>

#include "commands/keywords/keywords.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "sysvars/writer/nested_assignment.h"

namespace qz {
namespace {

constexpr int32_t kInsert = -1;
// Put into the fourth part before splitting, so that the third takes the rest.
constexpr const char* kThreeParts = "~~";

}  // namespace

std::optional<std::string> MidReplaced(std::string_view text, int32_t start, int32_t length,
                                       std::string_view value) {
  const auto size = static_cast<int64_t>(text.size());
  int64_t from = start < 0 ? size + start + 1 : start;
  if (from < 1) return std::nullopt;
  const auto offset = static_cast<size_t>(from - 1);
  if (length == kInsert) {
    const size_t cut = std::min(offset, text.size());
    std::string result(text.substr(0, cut));
    result.append(value).append(text.substr(cut));
    return result;
  }
  if (from > size) return std::nullopt;
  int64_t count = length;
  if (count == 0) count = static_cast<int64_t>(value.size());
  if (count < 0) count = size + count - from + 2;
  if (count < 0) return std::nullopt;
  count = std::min({count, static_cast<int64_t>(value.size()), size - from + 1});
  std::string result(text);
  result.replace(offset, static_cast<size_t>(count), value.substr(0, static_cast<size_t>(count)));
  return result;
}

void WriteMid(const SysVarName& name, std::string& value, std::string&) {
  std::string start;
  std::string length;
  std::string variable;
  std::string rest = kThreeParts;
  SplitParams(name.arguments, start, length, variable, rest, true, true);
  const std::string text = CurrentScript().Variables->GetVar(variable);
  const std::optional<std::string> replaced =
      MidReplaced(text, ExprInt32(start), ExprInt32(length), value);
  if (replaced) AssignNested(variable, *replaced);
}

}  // namespace qz
