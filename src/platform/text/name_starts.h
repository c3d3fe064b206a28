#pragma once
// A quick test whether a fixed set of names may hold a name, told by its length
// and first byte alone. Names asked for on every store or read (keywords) are
// nearly never in the set, and most of them share no length and first byte
// with any entry, so they are answered without a search or a hash.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qz {

template <size_t Longest>
class NameStarts {
 public:
  // Built from the names of a table: names(table) gives each entry's name.
  template <class Table, class NameOf>
  static constexpr NameStarts Of(const Table& table, NameOf nameOf) {
    NameStarts starts;
    for (const auto& entry : table) {
      const std::string_view name = nameOf(entry);
      if (name.empty() || name.size() > Longest) continue;
      const auto first = static_cast<unsigned char>(name.front());
      starts.bits_[name.size()][first / 64] |= uint64_t{1} << (first % 64);
    }
    return starts;
  }

  // False when no name of the set has this length and first byte.
  constexpr bool MayHold(std::string_view name) const {
    if (name.empty() || name.size() > Longest) return false;
    const auto first = static_cast<unsigned char>(name.front());
    return ((bits_[name.size()][first / 64] >> (first % 64)) & 1) != 0;
  }

 private:
  // Bit b of bits_[n]: some name of n characters begins with byte b.
  std::array<std::array<uint64_t, 4>, Longest + 1> bits_{};
};

// The length of the longest name of a table.
template <class Table, class NameOf>
constexpr size_t LongestName(const Table& table, NameOf nameOf) {
  size_t longest = 0;
  for (const auto& entry : table) longest = std::max(longest, nameOf(entry).size());
  return longest;
}

}  // namespace qz
