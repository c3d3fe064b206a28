#include "commands/text_ops/search_steps.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "commands/text_ops/text_find.h"
#include "commands/text_ops/text_search.h"
#include "model/text/splitters.h"
#include "platform/text/text.h"

namespace qz::textops {

void SearchStep(TextOpState& state, const std::string& value) {
  state.searchText = value;
  Offset() = TextSearch(state.source, state.searchText, state.start, state.compareMode,
                        state.backwards, state.wildcard);
  state.result = std::to_string(Offset());
}

void PartNumberStep(TextOpState& state) {
  if (Offset() == 0) {
    state.result = "0";
    return;
  }
  if (state.searchText.empty()) return;
  const std::vector<std::string_view> parts = SplitText(state.source, state.delimiter, false);
  std::optional<size_t> found;
  for (size_t i = state.start < 1 ? 0 : static_cast<size_t>(state.start) - 1; i < parts.size();
       ++i) {
    if (FindText(parts[i], state.searchText, 0, state.IgnoreCase()) == kNotFound) continue;
    found = i;
    if (!state.backwards) break;
  }
  if (!found) return;
  state.result = std::to_string(*found + 1);
  FoundLength() = Count32(parts[*found].size());
}

void ReplaceStep(TextOpState& state, const std::string& value) {
  state.replaceMode = true;
  state.replacement = value;
  state.result.SetToSource();
  ReplaceText(state.result.Text(), state.searchText, state.replacement, state.compareMode);
}

void CountStep(TextOpState& state) {
  if (state.searchText.empty()) return;
  const size_t from = state.start < 1 ? 0 : static_cast<size_t>(state.start) - 1;
  size_t count = 0;
  for (size_t at = FindText(state.source, state.searchText, from, state.IgnoreCase());
       at != kNotFound; at = FindText(state.source, state.searchText, at + 1, state.IgnoreCase())) {
    ++count;
  }
  state.result = std::to_string(count);
}

void CompareStep(TextOpState& state) {
  const int order = state.source.compare(state.searchText);
  state.result = order < 0 ? "-1" : (order == 0 ? "0" : "1");
}

void DifferenceStep(TextOpState& state) {
  const std::string_view a = state.source;
  const std::string_view b = state.searchText;
  if (a == b) {
    state.result = "0";
    return;
  }
  const size_t common = std::min(a.size(), b.size());
  size_t position = common + 1;
  if (!state.backwards || a.size() == b.size()) {
    for (size_t k = 0; k < common; ++k) {
      const size_t i = state.backwards ? common - 1 - k : k;
      const bool same = state.IgnoreCase() ? UpperChar(a[i]) == UpperChar(b[i]) : a[i] == b[i];
      if (!same) {
        position = i + 1;
        break;
      }
    }
  }
  state.result = std::to_string(position);
}

}  // namespace qz::textops
