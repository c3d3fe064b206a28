#include "commands/text_ops/like_search.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/text/text.h"

namespace qz {
namespace {

// A pattern as a machine that reads a text one character at a time and keeps
// every state a match could be in: state i means "i elements matched", state m
// (all of them) is a match. A set of states is a bit set of m + 1 bits in 64-bit
// words. Matches may begin before any character fed after Begin().
class LikeMachine {
 public:
  // With foldCase each character moves the states its upper case moves.
  LikeMachine(const std::vector<LikeElement>& elements, bool foldCase)
      : words_((elements.size() + 1 + 63) / 64),
        accept_(elements.size()),
        current_(words_, 0),
        next_(words_, 0),
        stars_(words_, 0),
        advances_(kCodes * words_, 0) {
    for (size_t i = 0; i < elements.size(); ++i) {
      const uint64_t bit = uint64_t{1} << (i % 64);
      if (elements[i].star) {
        stars_[i / 64] |= bit;
        continue;
      }
      for (size_t code = 0; code < kCodes; ++code) {
        const auto read = static_cast<unsigned char>(foldCase ? UpperChar(static_cast<char>(code))
                                                              : static_cast<char>(code));
        if (elements[i].accepts[read]) advances_[code * words_ + i / 64] |= bit;
      }
    }
  }

  void Begin() {
    current_[0] |= 1;
    Close(current_);
  }
  void Feed(char c) {
    const uint64_t* advance = &advances_[static_cast<unsigned char>(c) * words_];
    // A star keeps its state on any character; an element that accepts the
    // character moves on to the next state.
    uint64_t carry = 0;
    for (size_t w = 0; w < words_; ++w) {
      const uint64_t moving = current_[w] & advance[w];
      next_[w] = (moving << 1) | carry | (current_[w] & stars_[w]);
      carry = moving >> 63;
    }
    Close(next_);
    current_.swap(next_);
  }
  bool Accepting() const { return (current_[accept_ / 64] >> (accept_ % 64)) & 1; }
  bool Dead() const {
    return std::all_of(current_.begin(), current_.end(), [](uint64_t w) { return w == 0; });
  }

 private:
  static constexpr size_t kCodes = 256;

  // A star may also match nothing: its state reaches the next one at once. Runs
  // of stars are one element, so one step closes the set.
  void Close(std::vector<uint64_t>& set) const {
    uint64_t carry = 0;
    for (size_t w = 0; w < words_; ++w) {
      const uint64_t skipping = set[w] & stars_[w];
      set[w] |= (skipping << 1) | carry;
      carry = skipping >> 63;
    }
  }

  size_t words_;
  size_t accept_;
  std::vector<uint64_t> current_;
  std::vector<uint64_t> next_;
  std::vector<uint64_t> stars_;
  std::vector<uint64_t> advances_;  // per character code: the states it moves on
};

// The fewest characters a match takes: one for each element but the stars.
size_t ShortestMatch(const std::vector<LikeElement>& elements) {
  return static_cast<size_t>(std::count_if(elements.begin(), elements.end(),
                                           [](const LikeElement& e) { return !e.star; }));
}

// The largest start s >= lowest (0-based) of a match that ends exactly at end.
std::optional<size_t> LastStartEndingAt(std::string_view text,
                                        const std::vector<LikeElement>& reversed, size_t end,
                                        size_t lowest, bool foldCase) {
  LikeMachine machine(reversed, foldCase);
  machine.Begin();
  for (size_t s = end + 1; s-- > lowest;) {
    machine.Feed(text[s]);
    if (machine.Accepting()) return s;
    if (machine.Dead()) break;
  }
  return std::nullopt;
}

int32_t SearchForwards(std::string_view text, const std::vector<LikeElement>& elements,
                       size_t start, bool foldCase) {
  LikeMachine machine(elements, foldCase);
  for (size_t e = start; e < text.size(); ++e) {
    machine.Begin();
    machine.Feed(text[e]);
    if (!machine.Accepting()) continue;
    const std::vector<LikeElement> reversed(elements.rbegin(), elements.rend());
    const std::optional<size_t> s = LastStartEndingAt(text, reversed, e, start, foldCase);
    return s ? static_cast<int32_t>(*s + 1) : 0;
  }
  return 0;
}

int32_t SearchBackwards(std::string_view text, const std::vector<LikeElement>& elements, size_t end,
                        bool foldCase) {
  const std::vector<LikeElement> reversed(elements.rbegin(), elements.rend());
  LikeMachine machine(reversed, foldCase);
  for (size_t s = end; s-- > 0;) {
    machine.Begin();
    machine.Feed(text[s]);
    if (machine.Accepting()) return static_cast<int32_t>(s + 1);
  }
  return 0;
}

}  // namespace

int32_t LikeSearchPos(std::string_view Text, std::string_view Pattern, int32_t Start,
                      bool Backwards, bool IgnoreCase) {
  const std::optional<std::vector<LikeElement>> elements = LikeElements(Pattern);
  if (!elements) return 0;
  const size_t shortest = ShortestMatch(*elements);
  const auto length = static_cast<int64_t>(Text.size());
  if (Backwards) {
    const int64_t end = Start < 0 ? length : std::min<int64_t>(Start, length);
    if (end < 1) return 0;
    if (shortest == 0) return static_cast<int32_t>(end);
    if (shortest > static_cast<size_t>(end)) return 0;
    return SearchBackwards(Text, *elements, static_cast<size_t>(end), IgnoreCase);
  }
  const int64_t start = std::max<int32_t>(Start, 1);
  if (start > length) return 0;
  if (shortest == 0) return static_cast<int32_t>(start);
  if (shortest > static_cast<size_t>(length - start + 1)) return 0;
  return SearchForwards(Text, *elements, static_cast<size_t>(start - 1), IgnoreCase);
}

}  // namespace qz
