#include "model/variables/stack_variable.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/text/sorts.h"
#include "model/text/splitters.h"
#include "model/variables/serial_form.h"
#include "platform/text/text.h"

namespace qz {

void clStack::ID(std::string id, LabelRunner runner) {
  id_ = std::move(id);
  prefix_ = "Stapel(" + id_ + ")_";
  runner_ = std::move(runner);
}

void clStack::MaxItems(int32_t NewMax) {
  maxItems_ = std::max(NewMax, 0);
  EnforceMaxItems();
}

std::string clStack::Pop() { return TakeItem(false); }
std::string clStack::Peek() { return TakeItem(true); }

std::string clStack::TakeItem(bool peek) {
  if (items_.empty()) {
    SetLastError(3);
    return {};
  }
  const auto position = fifo_ ? items_.begin() : items_.end() - 1;
  if (peek) {
    std::string item = *position;
    RaiseStackEvent(kRead);
    return item;
  }
  std::string item = std::move(*position);
  items_.erase(position);
  Changed();
  return item;
}

std::string clStack::Pick(int16_t mode, const NumberOf& numberOf) {
  if (items_.empty()) {
    SetLastError(3);
    return {};
  }
  if (mode < 1 || mode > 6) {
    SetLastError(2);
    return {};
  }
  // Numbers are read once each; the first of equals stays the candidate.
  auto better = [&](const std::string& item, const std::string& best, double itemNumber,
                    double bestNumber) {
    switch (mode) {
      case 1: return itemNumber < bestNumber;
      case 2: return itemNumber > bestNumber;
      case 3: return item < best;
      case 4: return item > best;
      case 5: return item.size() < best.size();
      default: return item.size() > best.size();
    }
  };
  const bool numeric = mode <= 2;
  size_t chosen = 0;
  double chosenNumber = numeric ? numberOf(items_[0]) : 0;
  for (size_t k = 1; k < items_.size(); ++k) {
    const double number = numeric ? numberOf(items_[k]) : 0;
    if (better(items_[k], items_[chosen], number, chosenNumber)) {
      chosen = k;
      chosenNumber = number;
    }
  }
  return Remove(static_cast<int64_t>(chosen) + 1);
}

int64_t clStack::Clear() {
  const int64_t count = Count();
  items_.clear();
  Changed();
  return count;
}

void clStack::Item(int64_t index, std::string value) {
  if (!InRange(index)) {
    SetLastError(2);
    return;
  }
  if (IsDuplicate(value)) return;
  // The duplicate event may have changed the stack.
  if (!InRange(index)) return;
  items_[static_cast<size_t>(index - 1)] = std::move(value);
  Changed();
}

std::string clStack::Remove(int64_t index) {
  if (!InRange(index)) {
    SetLastError(2);
    return {};
  }
  const auto position = items_.begin() + (index - 1);
  std::string item = std::move(*position);
  items_.erase(position);
  Changed();
  return item;
}

void clStack::Insert(std::string value, int64_t position) {
  if (position == 0 || position > Count()) {
    SetLastError(2);
    return;
  }
  if (IsDuplicate(value)) return;
  if (items_.empty()) {
    items_.push_back(std::move(value));
  } else if (position > 0 && position <= Count()) {
    items_.insert(items_.begin() + position, std::move(value));
  } else if (position < 0 && -position <= Count()) {
    items_.insert(items_.begin() + (-position - 1), std::move(value));
  }
  Changed();
}

std::string clStack::List(std::string_view Trenn) {
  std::string list;
  for (size_t k = 0; k < items_.size(); ++k) {
    if (k > 0) list += Trenn;
    list += items_[k];
  }
  RaiseStackEvent(kRead);
  return list;
}

void clStack::List(std::string_view Trenn, std::string_view TheList) {
  Clear();
  Append(Trenn, TheList);
}

void clStack::Append(std::string_view Trenn, std::string_view TheList) {
  if (TheList.empty()) return;
  std::vector<std::string_view> parts;
  if (Trenn.empty()) {
    parts.push_back(TheList);
  } else {
    parts = SplitAt(TheList, Trenn);
  }
  bool added = false;
  for (std::string_view part : parts) {
    if (IsDuplicate(part)) continue;
    items_.emplace_back(part);
    added = true;
  }
  if (!added) return;
  EnforceMaxItems();
  Changed();
}

int32_t clStack::Sort(int32_t mode, const RandomFraction& random) {
  const int32_t kind = mode < 0 ? -mode : mode;
  if (kind > 2) return 0;
  // Position 0 holds an empty text, so the partition sees the positions 1..n.
  std::vector<std::string> sorted;
  sorted.reserve(items_.size() + 1);
  sorted.emplace_back();
  for (std::string& item : items_) sorted.push_back(std::move(item));
  const auto n = static_cast<int64_t>(items_.size());
  if (kind == 1) {
    QuickSortText(sorted, 1, n);
  } else if (kind == 2) {
    QuickSortNumeric(sorted, 1, n);
  } else {
    for (int64_t i = 1; i <= n; ++i) {
      const auto offset = static_cast<int64_t>(random() * static_cast<double>(n - i + 1));
      std::swap(sorted[static_cast<size_t>(i)], sorted[static_cast<size_t>(std::min(i + offset, n))]);
    }
  }
  items_.assign(std::make_move_iterator(sorted.begin() + 1), std::make_move_iterator(sorted.end()));
  if (mode < 0) std::reverse(items_.begin(), items_.end());
  Changed();
  return 0;
}

int64_t clStack::Search(std::string_view Such) const {
  const std::string pattern = UpperAnsi(Such);
  for (size_t k = 0; k < items_.size(); ++k) {
    if (LikeMatch(UpperAnsi(items_[k]), pattern)) return static_cast<int64_t>(k) + 1;
  }
  return 0;
}

int64_t clStack::Filter(std::string_view Filters, bool RemoveThis) {
  const std::vector<std::string> patterns = SplitList(UpperAnsi(Filters));
  auto matches = [&patterns](const std::string& item) {
    const std::string upper = UpperAnsi(item);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&upper](const std::string& pattern) { return LikeMatch(upper, pattern); });
  };
  int64_t removed = 0;
  int64_t position = 1;
  while (position <= Count()) {
    if (matches(items_[static_cast<size_t>(position - 1)]) != RemoveThis) {
      ++position;
      continue;
    }
    const uint64_t before = version_;
    Remove(position);
    ++removed;
    // An event routine that changed the stack as well ends the walk: the
    // positions no longer mean what they meant.
    if (version_ != before + 1) break;
  }
  return removed;
}

bool clStack::Swap(int64_t a, int64_t b) {
  if (!InRange(a) || !InRange(b)) {
    SetLastError(2);
    return false;
  }
  const uint64_t before = version_;
  RaiseStackEvent(kRead);
  RaiseStackEvent(kRead);
  if (version_ != before) return false;
  std::swap(items_[static_cast<size_t>(a - 1)], items_[static_cast<size_t>(b - 1)]);
  Changed();
  Changed();
  return true;
}

int64_t clStack::KillDuplicates(int16_t mode) {
  // Keeping the first item of every value gives what removing the first later
  // duplicate again and again gives, in one pass.
  std::unordered_set<std::string> seen;
  std::deque<std::string> kept;
  for (std::string& item : items_) {
    if (seen.insert(mode == 2 ? item : UpperAnsi(item)).second) kept.push_back(std::move(item));
  }
  const auto removed = static_cast<int64_t>(items_.size() - kept.size());
  items_ = std::move(kept);
  ++version_;
  return removed;
}

std::string clStack::Serialized() const {
  std::vector<SerialEntry> entries;
  entries.reserve(items_.size());
  for (const std::string& item : items_) entries.push_back({{}, item});
  return WriteSerial(entries);
}

void clStack::Serialized(std::string_view text) {
  if (!text.starts_with(kSerialMark)) return;
  // Unlike an array or a variable context, a stack is emptied whenever the mark
  // is there, also by a count the form cannot hold.
  const auto entries = ReadSerial(text);
  std::deque<std::string> items;
  if (entries) {
    for (const SerialEntry& entry : *entries) items.emplace_back(entry.Value);
  }
  items_ = std::move(items);
  ++version_;
}

bool clStack::Equal(std::string_view a, std::string_view b, int16_t rule) const {
  return rule == 2 ? a == b : EqualsNoCase(a, b);
}

bool clStack::FindDuplicate(std::string_view text) {
  const int16_t rule = noDuplicates_;
  const bool found = std::any_of(items_.begin(), items_.end(),
                                 [&](const std::string& item) { return Equal(item, text, rule); });
  if (!found) return false;
  if (elementSink_) elementSink_(text);
  RaiseStackEvent(kDuplicate);
  return true;
}

void clStack::TrimToMaxItems() {
  const auto excess = static_cast<size_t>(Count() - maxItems_);
  if (fifo_) {
    items_.erase(items_.end() - static_cast<std::ptrdiff_t>(excess), items_.end());
  } else {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(excess));
  }
  if (excess > 0) ++version_;
  SetLastError(1);
}

void clStack::SetLastError(int32_t code) {
  lastError_ = code;
  RaiseStackEvent(kError);
}

void clStack::RunStackEvent(const std::string& name) { runner_(prefix_ + name); }

}  // namespace qz
