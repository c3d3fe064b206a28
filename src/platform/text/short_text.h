#pragma once
// Moving and comparing the short texts a call's variables are made of (names,
// IDs, the values of parameters, the digits of the numbers they store), inline. Most are a few characters, and a
// library call costs more than the characters themselves: up to 16 take two
// loads of a size that fits, which overlap where the size is no power of two.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qz {

// The longest text moved or compared inline.
inline constexpr size_t kShortText = 16;

namespace short_text {

// The first and the last sizeof(Chunk) characters of a text at least that long.
template <class Chunk>
struct Ends {
  Chunk head;
  Chunk tail;
};

template <class Chunk>
Ends<Chunk> EndsOf(const char* text, size_t size) {
  Ends<Chunk> ends;
  std::memcpy(&ends.head, text, sizeof(Chunk));
  std::memcpy(&ends.tail, text + size - sizeof(Chunk), sizeof(Chunk));
  return ends;
}

// Both ends are read before either is written: the places may overlap.
template <class Chunk>
void MoveEnds(char* to, const char* from, size_t size) {
  const Ends<Chunk> ends = EndsOf<Chunk>(from, size);
  std::memcpy(to, &ends.head, sizeof(Chunk));
  std::memcpy(to + size - sizeof(Chunk), &ends.tail, sizeof(Chunk));
}

template <class Chunk>
bool SameEnds(const char* a, const char* b, size_t size) {
  const Ends<Chunk> x = EndsOf<Chunk>(a, size);
  const Ends<Chunk> y = EndsOf<Chunk>(b, size);
  return ((x.head ^ y.head) | (x.tail ^ y.tail)) == 0;
}

}  // namespace short_text

// Moves size characters to a place they may overlap, as memmove does.
[[gnu::always_inline]] inline void MoveText(char* to, const char* from, size_t size) {
  using namespace short_text;
  if (size >= 8) {
    if (size <= kShortText) {
      MoveEnds<uint64_t>(to, from, size);
    } else {
      std::char_traits<char>::move(to, from, size);
    }
  } else if (size >= 4) {
    MoveEnds<uint32_t>(to, from, size);
  } else if (size >= 2) {
    MoveEnds<uint16_t>(to, from, size);
  } else if (size == 1) {
    *to = *from;
  }
}

// Whether two texts are the same, character for character.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  using namespace short_text;
  const size_t size = a.size();
  if (size != b.size()) return false;
  if (size >= 8) {
    return size <= kShortText ? SameEnds<uint64_t>(a.data(), b.data(), size) : a == b;
  }
  if (size >= 4) return SameEnds<uint32_t>(a.data(), b.data(), size);
  if (size >= 2) return SameEnds<uint16_t>(a.data(), b.data(), size);
  return size == 0 || a[0] == b[0];
}

}  // namespace qz
