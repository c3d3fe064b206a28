#pragma once
// clStack: a stack or queue variable, an ordered list of texts that scripts reach
// as STAPEL(<id>). Position 1 is the oldest item at the front, position Count the
// newest at the end. A stack takes items from the end, a queue from the front.
//
// A stack can refuse duplicates (rule 0 allows them, 2 compares byte by byte, any
// other rule without regard to case), hold a maximum number of items (0: no
// limit; a full queue drops the newest items, a full stack the oldest), and be
// sorted, shuffled, searched, filtered and serialised. Errors are kept as
// LastError: 1 the maximum was reached, 2 a position or mode out of range, 3 the
// stack was empty; the code stays until the next error.
//
// Events: when the script has labels for the stack, the host runs the label
// EventPrefix() + name for "Ver\xE4ndert" (every change), "Gelesen" (Peek, Item
// read, List read), "Fehler" (every LastError) and "Duplikat" (an item refused).
// An event routine runs in the middle of an operation and may change the stack;
// an operation that walks the items (Filter, and the host's own walks through
// Version) ends its walk when a routine changed the stack under it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qz {

class clStack {
 public:
  // Runs an event label by its full name.
  using LabelRunner = std::function<void(const std::string& label)>;
  // Receives the text the duplicate rule refused (the current stack element).
  using ElementSink = std::function<void(std::string_view text)>;
  // The number an item stands for (Pick 1 and 2).
  using NumberOf = std::function<double(std::string_view text)>;
  // A random number from 0 up to, not including, 1.
  using RandomFraction = std::function<double()>;

  inline static const std::string kChanged = "Ver\xE4ndert";
  inline static const std::string kRead = "Gelesen";
  inline static const std::string kError = "Fehler";
  inline static const std::string kDuplicate = "Duplikat";

  // Set once at creation: the ID, the event prefix "Stapel(<ID>)_", and the
  // runner when the script has labels for the stack (else no event runs).
  void ID(std::string id, LabelRunner runner = {});
  const std::string& ID() const { return id_; }
  const std::string& EventPrefix() const { return prefix_; }
  // Whether the stack runs event labels: only then do its members run script code.
  bool RaisesEvents() const { return static_cast<bool>(runner_); }
  void SetElementSink(ElementSink sink) { elementSink_ = std::move(sink); }

  bool FiFoMode() const { return fifo_; }
  void FiFoMode(bool NewMode) { fifo_ = NewMode; }
  int16_t NoDuplicates() const { return noDuplicates_; }
  void NoDuplicates(int16_t NewMode) { noDuplicates_ = NewMode; }
  int32_t MaxItems() const { return maxItems_; }
  // Negative becomes 0; trims at once.
  void MaxItems(int32_t NewMax);
  int32_t LastError() const { return lastError_; }
  int64_t Count() const { return static_cast<int64_t>(items_.size()); }
  const std::deque<std::string>& Items() const { return items_; }
  // Grows with every change of the items, so a walk sees a change made under it.
  uint64_t Version() const { return version_; }

  // Appends an item; returns the count, 0 when the duplicate rule refused it.
  // Here, so that a caller that does not want the count does not count.
  int64_t Push(std::string&& PushArg) {
    if (IsDuplicate(PushArg)) return 0;
    items_.push_back(std::move(PushArg));
    EnforceMaxItems();
    Changed();
    return Count();
  }
  // The next item taken out / left in place; empty and LastError 3 when empty.
  std::string Pop();
  std::string Peek();
  // Takes out the item a mode chooses (1/2 smallest/largest number, 3/4
  // smallest/largest text, 5/6 shortest/longest); the first of equals wins.
  std::string Pick(int16_t mode, const NumberOf& numberOf);
  // Empties the stack; returns the old count.
  int64_t Clear();
  // Positions 1..Count; outside: LastError 2, empty / nothing changes. The
  // read stands here: a loop reads by position on every pass.
  std::string Item(int64_t index) {
    // One text given back on every way, made in the caller's place.
    std::string item;
    if (!InRange(index)) {
      SetLastError(2);
      return item;
    }
    item = items_[static_cast<size_t>(index - 1)];
    RaiseStackEvent(kRead);
    return item;
  }
  void Item(int64_t index, std::string value);
  std::string Remove(int64_t index);
  // After item n (n > 0) or before item -n (n < 0); 0 or beyond Count: LastError 2.
  void Insert(std::string value, int64_t position);
  // The items joined by Trenn.
  std::string List(std::string_view Trenn);
  // Replaces all items / appends the parts of TheList split at Trenn (exact);
  // an empty TheList has no parts.
  void List(std::string_view Trenn, std::string_view TheList);
  void Append(std::string_view Trenn, std::string_view TheList);
  // 1 text, 2 numeric, negative in reverse, 0 shuffle; |mode| > 2 does nothing.
  int32_t Sort(int32_t mode, const RandomFraction& random);
  // The first position whose item matches the wildcard pattern (both
  // upper-cased); 0 for none.
  int64_t Search(std::string_view Such) const;
  // Removes the items that match one of the patterns (RemoveThis) or that match
  // none; returns how many.
  int64_t Filter(std::string_view Filters, bool RemoveThis);
  // Exchanges two items; false and LastError 2 for a position out of range.
  bool Swap(int64_t a, int64_t b);
  // Removes later duplicates (mode 2 byte by byte, else without regard to case);
  // returns how many.
  int64_t KillDuplicates(int16_t mode);
  // The items in the serialised form (empty names). More than the form holds
  // raises the overflow fault (6).
  std::string Serialized() const;
  // Replaces the items by the values of a serialised text. A text without the
  // mark changes nothing; one with the mark and a count of 8000 (hex) or more
  // empties the stack. No duplicate rule, maximum or event.
  void Serialized(std::string_view text);

 private:
  std::string TakeItem(bool peek);
  // The checks every push and read makes stand here, so that a stack without a
  // rule, a maximum or labels costs no call for them.
  bool IsDuplicate(std::string_view text) { return noDuplicates_ != 0 && FindDuplicate(text); }
  bool FindDuplicate(std::string_view text);
  bool Equal(std::string_view a, std::string_view b, int16_t rule) const;
  void EnforceMaxItems() {
    if (maxItems_ > 0 && Count() >= maxItems_) TrimToMaxItems();
  }
  void TrimToMaxItems();
  void Changed() {
    ++version_;
    RaiseStackEvent(kChanged);
  }
  void SetLastError(int32_t code);
  void RaiseStackEvent(const std::string& name) {
    if (runner_ && !prefix_.empty()) RunStackEvent(name);
  }
  void RunStackEvent(const std::string& name);
  bool InRange(int64_t index) const { return index >= 1 && index <= Count(); }

  // In blocks rather than one array: a stack of a million items grows without
  // holding its old and its new array at once, gives its room back when it is
  // emptied, and a queue takes its front item without moving the others.
  std::deque<std::string> items_;
  bool fifo_ = false;
  int32_t maxItems_ = 0;
  int32_t lastError_ = 0;
  int16_t noDuplicates_ = 0;
  std::string id_;
  std::string prefix_;
  LabelRunner runner_;
  ElementSink elementSink_;
  uint64_t version_ = 0;
};

}  // namespace qz
