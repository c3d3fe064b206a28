#include "model/variables/flag_set.h"

#include <bit>

namespace qz {

int32_t clFlags::Count() const { return static_cast<int32_t>(flags_.size() * 8); }

bool clFlags::EnsureCapacity(int32_t index) {
  if (index < 0 || index > kMaxIndex) return false;
  const size_t needed = static_cast<size_t>(index) / 8 + 1;
  if (flags_.size() < needed) flags_.resize(needed, '\0');
  return true;
}

bool clFlags::Flag(int32_t index) {
  if (!EnsureCapacity(index)) return false;
  const auto byte = static_cast<unsigned char>(flags_[static_cast<size_t>(index) / 8]);
  return (byte >> (index % 8) & 1U) != 0;
}

void clFlags::Flag(int32_t index, bool value) {
  if (!EnsureCapacity(index)) return;
  char& cell = flags_[static_cast<size_t>(index) / 8];
  const auto bit = static_cast<unsigned char>(1U << (index % 8));
  const auto byte = static_cast<unsigned char>(cell);
  cell = static_cast<char>(value ? (byte | bit) : (byte & ~bit));
}

int32_t clFlags::CountSet() const {
  int32_t set = 0;
  for (const char cell : flags_) set += std::popcount(static_cast<unsigned char>(cell));
  return set;
}

}  // namespace qz
