#include "commands/text_ops/piece_steps.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "commands/text_ops/text_find.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/text.h"

namespace qz::textops {
namespace {

// The text from a 1-based position on ("" beyond its end); a position below 1
// fails as the classic run time's Mid did.
std::string From(std::string_view text, int32_t position) {
  if (position < 1) RaiseError(err::kIllegalCall);
  const auto at = static_cast<size_t>(position) - 1;
  return at < text.size() ? std::string(text.substr(at)) : std::string();
}

// The first count characters (all of a shorter text); a negative count fails.
std::string FirstOf(std::string_view text, int32_t count) {
  if (count < 0) RaiseError(err::kIllegalCall);
  return std::string(text.substr(0, static_cast<size_t>(count)));
}

// Finds the delimiter from the offset: forwards the first occurrence at or after
// the offset (1 at offset 0), backwards the last one within the first offset
// characters (the whole source at offset 0). The offset becomes the 1-based
// position found, 0 when none; returns it.
int32_t FindDelimiterFromOffset(const TextOpState& state) {
  const auto offset = static_cast<size_t>(std::max(Offset(), 0));
  const size_t found =
      state.backwards ? FindLastText(state.source, state.delimiter,
                                     offset == 0 ? state.source.size() : offset, state.IgnoreCase())
                      : FindText(state.source, state.delimiter, offset == 0 ? 0 : offset - 1,
                                 state.IgnoreCase());
  Offset() = found == kNotFound ? 0 : Count32(found + 1);
  return Offset();
}

}  // namespace

void SetOffsetStep(TextOpState& state, const std::string& value) {
  const int64_t length = Count32(state.source.size());
  int64_t offset = std::clamp<int64_t>(Whole32(value), 0, length + 1);
  if (state.backwards) offset = std::max<int64_t>(length - offset + 1, 0);
  Offset() = Count32(static_cast<size_t>(offset));
  state.delimiter.clear();
}

void LeftStep(TextOpState& state) {
  if (!state.searchText.empty()) return;
  const bool delimited = !state.delimiter.empty();
  const int32_t found = delimited ? FindDelimiterFromOffset(state) : 0;
  if (state.replaceMode) {
    if (Offset() == 0) {
      state.result.SetToSource();
    } else {
      state.result = state.replacement + From(state.source, Offset());
    }
  } else if (delimited && found == 0) {
    state.result.SetToSource();
  } else if (delimited) {
    state.result = FirstOf(state.source, found - 1);
  } else {
    state.result = FirstOf(state.source, Offset());
  }
}

void RightStep(TextOpState& state) {
  if (!state.searchText.empty()) return;
  const bool delimited = !state.delimiter.empty();
  if (delimited && FindDelimiterFromOffset(state) != 0) {
    Offset() = Count32(static_cast<size_t>(Offset()) + state.delimiter.size());
  }
  if (state.replaceMode && Offset() != 0) {
    state.result = FirstOf(state.source, Offset() - 1) + state.replacement;
  } else if (Offset() == 0 && (state.replaceMode || delimited)) {
    state.result.SetToSource();
  } else {
    state.result = From(state.source, Offset());
  }
}

void EnclosedStep(TextOpState& state) {
  if (state.delimiter.size() < 2) return;
  const char opening = state.delimiter[0];
  const char closing = state.delimiter[1];
  const std::string_view source = state.source;
  size_t open;
  size_t close;
  if (!state.backwards) {
    open = source.find(opening);
    close = open == kNotFound ? kNotFound : source.find(closing, open + 1);
  } else {
    close = source.rfind(closing);
    open = close == kNotFound || close == 0 ? kNotFound : source.rfind(opening, close - 1);
  }
  if (open == kNotFound || close == kNotFound) return;
  state.result = source.substr(open + 1, close - open - 1);
}

void CutStep(TextOpState& state, const std::string& value) {
  state.result = FirstOf(state.result, Whole32(value));
}

void TrimAndUnquoteStep(TextOpState& state) {
  state.result = std::string(TrimBlanks(state.result));
  StripQuotes(state.result.Text());
}

void TrimStep(TextOpState& state) { state.result = std::string(TrimBlanks(state.result)); }

}  // namespace qz::textops
