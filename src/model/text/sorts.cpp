#include "model/text/sorts.h"

#include <utility>

#include "model/text/splitters.h"
#include "platform/text/number.h"

namespace qz {
namespace {

// Hoare's partition with the pivot at low/2 + high/2. The keys are what the
// comparison sees; swapItems exchanges whatever else travels with them. The
// smaller side is sorted by recursion and the larger one in the loop, so the depth
// stays logarithmic whatever the input; the order in which independent ranges are
// sorted does not change the result.
template <class Key, class SwapItems>
void PartitionSort(std::vector<Key>& keys, int64_t low, int64_t high, SwapItems swapItems) {
  while (low < high) {
    const Key pivot = keys[static_cast<size_t>(low / 2 + high / 2)];
    int64_t i = low;
    int64_t j = high;
    do {
      // The bounds only matter for keys without a consistent order (NaN).
      while (i < high && keys[static_cast<size_t>(i)] < pivot) ++i;
      while (j > low && pivot < keys[static_cast<size_t>(j)]) --j;
      if (i <= j) {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        swapItems(static_cast<size_t>(i), static_cast<size_t>(j));
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - low < high - i) {
      if (low < j) PartitionSort(keys, low, j, swapItems);
      low = i;
    } else {
      if (i < high) PartitionSort(keys, i, high, swapItems);
      high = j;
    }
  }
}

bool ValidRange(const std::vector<std::string>& items, int64_t low, int64_t high) {
  return low >= 0 && low < high && static_cast<uint64_t>(high) < items.size();
}

}  // namespace

void QuickSortText(std::vector<std::string>& items, int64_t low, int64_t high) {
  if (!ValidRange(items, low, high)) return;
  PartitionSort(items, low, high, [](size_t, size_t) {});
}

void QuickSortNumeric(std::vector<std::string>& items, int64_t low, int64_t high) {
  if (!ValidRange(items, low, high)) return;
  // Each number is read once; the comparison sees only the numbers.
  std::vector<double> numbers(items.size());
  for (int64_t k = low; k <= high; ++k) {
    numbers[static_cast<size_t>(k)] = StrToNumber(items[static_cast<size_t>(k)]);
  }
  PartitionSort(numbers, low, high,
                [&items](size_t a, size_t b) { std::swap(items[a], items[b]); });
}

std::string SortDelimited(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return std::string(text);
  std::vector<std::string> parts;
  for (std::string_view part : SplitAt(text, delimiter)) parts.emplace_back(part);
  QuickSortText(parts, 0, static_cast<int64_t>(parts.size()) - 1);
  std::string joined;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) joined += delimiter;
    joined += parts[k];
  }
  return joined;
}

}  // namespace qz
