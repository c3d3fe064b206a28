#pragma once
// The insertion rule of the list command, for each new item text in turn:
// 1. P: an item equal to one already there (without regard to case) is skipped.
// 2. The key is TextAfter(item, separator); the keys of the items there are cut
//    the same way.
// 3. T: keys compare as numbers (StrToNumber). Ascending, the item goes before
//    the first item, from the top, whose key is greater; descending ("3"),
//    before the first whose key is less; when none is, to the end, so equal
//    keys keep the order in which they came.
// 4. Else S: the same with the texts in the locale's order without regard to
//    case.
// 5. Else position B (1-based) when 0 < B <= count; otherwise the end.
#include <QCollator>
#include <QCollatorSortKey>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qz {

struct InsertionRule {
  bool noDuplicates = false;  // P
  bool numeric = false;       // T
  bool alphabetic = false;    // S
  bool descending = false;    // "3"
  std::string separator;      // "4"
  int32_t position = 0;       // B, 1-based; 0 for none
};

// Places the new items of one command among the items a list holds. It keeps
// the keys of the items, so that while the items stand in the rule's order (as
// every sorted insertion leaves them) a new item costs a binary search, which
// finds the place the scan from the top would find; items in another order are
// scanned from the top.
class ItemInserter {
 public:
  ItemInserter(InsertionRule rule, const std::vector<std::string>& items);
  // For a rule that looks at no text (NeedsTexts false): the items' count.
  ItemInserter(InsertionRule rule, size_t count);

  // Whether the rule looks at the items' texts: P, T or S.
  static bool NeedsTexts(const InsertionRule& rule);
  // Whether this inserter places items as one made for the rule would; B aside,
  // which SetPosition changes.
  bool Follows(const InsertionRule& rule) const;
  void SetPosition(int32_t position) { rule_.position = position; }

  // The 0-based position for the item; nothing when rule P skips it.
  std::optional<size_t> Place(std::string_view item) const;
  // Records the item at the position Place gave, once the list took it.
  void Inserted(size_t position, std::string_view item);

 private:
  bool Sorted() const;
  size_t SortedPlace(std::string_view item) const;
  size_t ScannedPlace(std::string_view item) const;
  // Whether a key (at index) goes before the new key by the rule: greater
  // (ascending) or less (descending).
  bool Precedes(size_t index, double number, const QCollatorSortKey* text) const;
  QCollatorSortKey TextKey(std::string_view item) const;

  InsertionRule rule_;
  // Made for a text order only: making one costs more than an unsorted
  // insertion.
  std::optional<QCollator> collator_;
  size_t count_ = 0;
  std::vector<double> numbers_;
  std::vector<QCollatorSortKey> texts_;
  std::unordered_set<std::string> upperTexts_;  // for P
  bool sorted_ = true;
};

}  // namespace qz
