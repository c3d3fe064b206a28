#include "window_commands/lists/list_insertion.h"

#include <QLocale>
#include <algorithm>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/lists/list_elements.h"

namespace qz {

ItemInserter::ItemInserter(InsertionRule rule, const std::vector<std::string>& items)
    : rule_(std::move(rule)), count_(items.size()) {
  if (rule_.alphabetic && !rule_.numeric) {
    collator_.emplace(DefaultLocale());
    collator_->setCaseSensitivity(Qt::CaseInsensitive);
  }
  if (rule_.noDuplicates) {
    for (const std::string& item : items) upperTexts_.insert(UpperAnsi(item));
  }
  if (rule_.numeric) {
    numbers_.reserve(items.size());
    for (const std::string& item : items) {
      numbers_.push_back(StrToNumber(TextAfter(item, rule_.separator)));
    }
  } else if (rule_.alphabetic) {
    texts_.reserve(items.size());
    for (const std::string& item : items) texts_.push_back(TextKey(item));
  }
  sorted_ = Sorted();
}

ItemInserter::ItemInserter(InsertionRule rule, size_t count)
    : rule_(std::move(rule)), count_(count) {
  sorted_ = false;
}

bool ItemInserter::NeedsTexts(const InsertionRule& rule) {
  return rule.noDuplicates || rule.numeric || rule.alphabetic;
}

bool ItemInserter::Follows(const InsertionRule& rule) const {
  return rule.noDuplicates == rule_.noDuplicates && rule.numeric == rule_.numeric &&
         rule.alphabetic == rule_.alphabetic && rule.descending == rule_.descending &&
         rule.separator == rule_.separator &&
         (!collator_ || collator_->locale() == DefaultLocale());
}

QCollatorSortKey ItemInserter::TextKey(std::string_view item) const {
  // Folded first: the collator of the C locale compares its keys by their bytes.
  return collator_->sortKey(AnsiToQString(TextAfter(item, rule_.separator)).toCaseFolded());
}

bool ItemInserter::Precedes(size_t index, double number, const QCollatorSortKey* text) const {
  const int order = rule_.numeric ? (numbers_[index] > number) - (numbers_[index] < number)
                                  : texts_[index].compare(*text);
  return rule_.descending ? order < 0 : order > 0;
}

bool ItemInserter::Sorted() const {
  if (!rule_.numeric && !rule_.alphabetic) return false;
  for (size_t index = 1; index < count_; ++index) {
    // Each key must not go before the one above it.
    const bool before = rule_.numeric ? Precedes(index - 1, numbers_[index], nullptr)
                                      : Precedes(index - 1, 0, &texts_[index]);
    if (before) return false;
  }
  return true;
}

std::optional<size_t> ItemInserter::Place(std::string_view item) const {
  if (rule_.noDuplicates && upperTexts_.contains(UpperAnsi(item))) return std::nullopt;
  if (rule_.numeric || rule_.alphabetic) {
    return sorted_ ? SortedPlace(item) : ScannedPlace(item);
  }
  if (rule_.position > 0 && static_cast<size_t>(rule_.position) <= count_) {
    return static_cast<size_t>(rule_.position - 1);
  }
  return count_;
}

// In a list in the rule's order the items that the new one goes before are
// the last ones: the first of them is found by halving.
size_t ItemInserter::SortedPlace(std::string_view item) const {
  const double number = rule_.numeric ? StrToNumber(TextAfter(item, rule_.separator)) : 0;
  std::optional<QCollatorSortKey> text;
  if (!rule_.numeric) text.emplace(TextKey(item));
  size_t low = 0;
  size_t high = count_;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (Precedes(middle, number, text ? &*text : nullptr)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

size_t ItemInserter::ScannedPlace(std::string_view item) const {
  const double number = rule_.numeric ? StrToNumber(TextAfter(item, rule_.separator)) : 0;
  std::optional<QCollatorSortKey> text;
  if (!rule_.numeric) text.emplace(TextKey(item));
  for (size_t index = 0; index < count_; ++index) {
    if (Precedes(index, number, text ? &*text : nullptr)) return index;
  }
  return count_;
}

void ItemInserter::Inserted(size_t position, std::string_view item) {
  position = std::min(position, count_);
  if (rule_.noDuplicates) upperTexts_.insert(UpperAnsi(item));
  if (rule_.numeric) {
    numbers_.insert(numbers_.begin() + static_cast<ptrdiff_t>(position),
                    StrToNumber(TextAfter(item, rule_.separator)));
  } else if (rule_.alphabetic) {
    texts_.insert(texts_.begin() + static_cast<ptrdiff_t>(position), TextKey(item));
  }
  ++count_;
}

}  // namespace qz
