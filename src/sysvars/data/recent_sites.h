#pragma once
// The last few places a category's references led to, for the stacks and arrays
// that a loop reads or writes on every pass. A Site tells by its Holds(...)
// whether it still leads where the parts asked for lead now; the site asked for
// last is asked first (a line mostly follows a line of its own), and a new one
// replaces the oldest: a loop that works two or three of them keeps each.
#include <array>
#include <cstddef>
#include <utility>

namespace qz {

template <class Site, size_t kSlots = 4>
class RecentSites {
 public:
  template <class... Parts>
  const Site* Find(Parts&&... parts) {
    if (sites_[last_].Holds(parts...)) return &sites_[last_];
    for (size_t slot = 0; slot < kSlots; ++slot) {
      if (slot != last_ && sites_[slot].Holds(parts...)) {
        last_ = slot;
        return &sites_[slot];
      }
    }
    return nullptr;
  }

  const Site& Keep(Site site) {
    last_ = next_;
    next_ = (next_ + 1) % kSlots;
    sites_[last_] = std::move(site);
    return sites_[last_];
  }

 private:
  std::array<Site, kSlots> sites_;
  size_t next_ = 0;
  size_t last_ = 0;
};

}  // namespace qz
