#include "commands/text_ops/field_step.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "commands/text_ops/text_find.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz::textops {
namespace {

// A field as 0-based bounds in the source: [begin, end).
struct FieldBounds {
  size_t begin;
  size_t end;
};

struct Brackets {
  char opening;
  char closing;
};

// Forwards: the position after the bracketed groups that open the field at from
// (blanks before each allowed), where the search for the field's delimiter begins.
size_t SkipGroupsForwards(std::string_view source, size_t from, Brackets brackets) {
  size_t position = from;
  for (;;) {
    size_t first = position;
    while (first < source.size() && source[first] == ' ') ++first;
    if (first >= source.size() || source[first] != brackets.opening) return position;
    const size_t close = source.find(brackets.closing, first + 1);
    // Unclosed: the field is plain text up to the next delimiter. Searching on from
    // the start would find the same bracket for ever.
    if (close == kNotFound) return position;
    position = close + 1;
  }
}

// Backwards: the number of characters before the bracketed groups that close the
// field ending at end (blanks after each allowed), within which the delimiter
// before the field is searched.
size_t SkipGroupsBackwards(std::string_view source, size_t end, Brackets brackets) {
  size_t position = end;
  for (;;) {
    size_t last = position;
    while (last > 0 && source[last - 1] == ' ') --last;
    if (last == 0 || source[last - 1] != brackets.closing) return position;
    const size_t close = last - 1;
    const size_t open = close == 0 ? kNotFound : source.rfind(brackets.opening, close - 1);
    if (open == kNotFound) RaiseError(err::kIllegalCall);
    position = open;
  }
}

std::optional<FieldBounds> FieldForwards(const TextOpState& state, int32_t n,
                                         std::optional<Brackets> brackets) {
  const std::string_view source = state.source;
  size_t begin = 0;
  for (int32_t k = 1;; ++k) {
    const size_t searchFrom = brackets ? SkipGroupsForwards(source, begin, *brackets) : begin;
    const size_t delimiter = FindText(source, state.delimiter, searchFrom, state.IgnoreCase());
    if (k == n) return FieldBounds{begin, delimiter == kNotFound ? source.size() : delimiter};
    if (delimiter == kNotFound) return std::nullopt;
    begin = delimiter + state.delimiter.size();
  }
}

std::optional<FieldBounds> FieldBackwards(const TextOpState& state, int32_t n,
                                          std::optional<Brackets> brackets) {
  const std::string_view source = state.source;
  size_t end = source.size();
  for (int32_t k = 1;; ++k) {
    const size_t within = brackets ? SkipGroupsBackwards(source, end, *brackets) : end;
    const size_t delimiter = FindLastText(source, state.delimiter, within, state.IgnoreCase());
    const size_t begin = delimiter == kNotFound ? 0 : delimiter + state.delimiter.size();
    if (k == n) return FieldBounds{begin, end};
    if (delimiter == kNotFound) return std::nullopt;
    end = delimiter;
  }
}

// The bracket pair for the scan, after dropping one the source cannot close; and
// the compare mode made exact where case cannot matter.
std::optional<Brackets> PrepareScan(TextOpState& state) {
  if (state.brackets.empty()) {
    if (state.IgnoreCase() && UpperAnsi(state.delimiter) == LowerAnsi(state.delimiter)) {
      state.compareMode = 0;
    }
    return std::nullopt;
  }
  const Brackets brackets{state.brackets[0], state.brackets[1]};
  if (state.source.find(brackets.opening) == kNotFound ||
      state.source.find(brackets.closing) == kNotFound) {
    state.brackets.clear();
    return std::nullopt;
  }
  return brackets;
}

}  // namespace

void FieldStep(TextOpState& state, const std::string& value) {
  if (!state.fieldMode || value.empty() || state.delimiter.empty()) return;
  if (state.source.find(state.delimiter) == kNotFound) {
    state.result.clear();
    return;
  }
  state.result.SetToSource();
  const std::optional<Brackets> brackets = PrepareScan(state);
  const int32_t n = Whole32(value);
  const std::optional<FieldBounds> field =
      n < 1 ? std::nullopt
            : (state.backwards ? FieldBackwards(state, n, brackets)
                               : FieldForwards(state, n, brackets));
  if (!field) {
    if (!state.replaceMode) state.result.clear();
    return;
  }
  Offset() = Count32(field->begin + 1);
  const std::string_view source = state.source;
  if (state.replaceMode) {
    state.result = std::string(source.substr(0, field->begin)) + state.replacement +
                   std::string(source.substr(field->end));
  } else {
    state.result = source.substr(field->begin, field->end - field->begin);
  }
}

}  // namespace qz::textops
