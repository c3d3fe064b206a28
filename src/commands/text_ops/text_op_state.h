#pragma once
// The state of one execution of the text command (command 7): every step reads and
// changes it, in the order the line stores its options. The found position and
// length are not here: they live in the system state (gEditOffset, gEditLength),
// where the BEARBEITE category reads them and a nested text command changes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/state/sys_state.h"

namespace qz::textops {

// What the command stores at its end: the source itself until a step gives it a
// text of its own, so that steps that only read the text copy none of it.
class ResultText {
 public:
  explicit ResultText(const std::string& source) : source_(source) {}
  ResultText(const ResultText&) = delete;
  ResultText& operator=(const ResultText&) = delete;

  ResultText& operator=(std::string text) {
    own_ = std::move(text);
    isSource_ = false;
    return *this;
  }
  ResultText& operator=(std::string_view text) { return *this = std::string(text); }
  ResultText& operator=(const char* text) { return *this = std::string(text); }
  // The result becomes the source as it stands at the end of the command.
  void SetToSource() {
    own_.clear();
    isSource_ = true;
  }

  std::string_view View() const { return isSource_ ? std::string_view(source_) : own_; }
  operator std::string_view() const { return View(); }
  size_t size() const { return View().size(); }
  char operator[](size_t at) const { return View()[at]; }
  void clear() { *this = std::string(); }
  // For a step that changes the text in place: the result's own text, made a copy
  // of the source first when it is the source.
  std::string& Text() {
    if (isSource_) {
      own_ = source_;
      isSource_ = false;
    }
    return own_;
  }
  // The text to store; when the result is the source, the source moves out.
  std::string Take(std::string& source) { return isSource_ ? std::move(source) : std::move(own_); }

 private:
  const std::string& source_;
  std::string own_;
  bool isSource_ = false;
};

struct TextOpState {
  std::string source;         // what search, cut and coding steps read (" ")
  ResultText result{source};  // what the command stores at its end
  std::string searchText;     // "D"; while set, "L" and "R" do nothing
  std::string replacement;    // "E"
  bool replaceMode = false;   // "E": "L", "R" and "N" replace what they select
  std::string delimiter;      // "T", emptied by "P"
  std::string brackets;       // "W": opening and closing character, or empty
  std::string hexSeparator;   // "I"
  std::string key;            // "S": the prepared user key
  int32_t start = -1;         // "O": 1-based; -1 from the beginning (or the end)
  bool backwards = false;     // "H"
  int32_t compareMode = 1;    // 1 without regard to case, 0 exact ("G")
  bool wildcard = false;      // "Q"
  bool fieldMode = false;     // "U"

  bool IgnoreCase() const { return compareMode == 1; }
};

// The 1-based position of what the last step found (0: nothing).
inline int32_t& Offset() { return SysState().gEditOffset; }
inline int32_t& FoundLength() { return SysState().gEditLength; }

// A length or 0-based position of a text as the 1-based count scripts see; a
// text longer than a 32-bit count raises the overflow fault.
int32_t Count32(size_t count);
// An option value evaluated as an expression and rounded, halves to even; outside
// the 32-bit range it raises the overflow fault.
int32_t Whole32(std::string_view value);

}  // namespace qz::textops
