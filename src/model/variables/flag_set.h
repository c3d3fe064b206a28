#pragma once
// clFlags: a flag set, a numbered row of on/off flags packed eight to a
// character. Scripts keep it in the flag-set collection of a variable context and
// reach it as FLAGS(<id>). The packed text can be read and replaced whole, so a
// set can be kept in a simple variable or a file and brought back.
//
// Flag k is bit k mod 8 (bit 0 the least significant) of character k div 8. The
// set holds 8 flags per character; reading or writing an index beyond them grows
// the text with NUL characters up to the character holding it. Indices above
// kMaxIndex, and negative ones, reach no flag: they read as off and are not
// written.
#include <cstdint>
#include <string>

namespace qz {

class clFlags {
 public:
  static constexpr int32_t kMaxIndex = 100000;

  // The packed flags; a new set holds one NUL character (8 flags, all off). The
  // let replaces the text as it stands: an empty text is a set of 0 flags that
  // grows on the next access.
  const std::string& Flags() const { return flags_; }
  void Flags(std::string packed) { flags_ = std::move(packed); }

  // 8 x the number of characters.
  int32_t Count() const;
  // Whether a flag is set; an index that reaches no flag reads false.
  bool Flag(int32_t index);
  // Sets or clears a flag; an index that reaches no flag changes nothing.
  void Flag(int32_t index, bool value);
  // The number of set flags; the set stays as it is.
  int32_t CountSet() const;

 private:
  // Grows the text so that the character holding index exists; false for an
  // index that reaches no flag.
  bool EnsureCapacity(int32_t index);

  std::string flags_ = std::string(1, '\0');
};

}  // namespace qz
