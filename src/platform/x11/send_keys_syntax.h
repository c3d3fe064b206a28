#pragma once
// The key-sending syntax of scripts, read into the keystrokes it stands for:
// characters stand for themselves; "+" Shift, "^" Ctrl and "%" Alt hold for the
// next key or for the keys of a following "(...)" group; "~" is Enter; braces name
// a key ("{ENTER}", "{F5}", "{LEFT 3}" three times) or make a special character
// literal ("{+}", "{~}", "{{}", "{}}"). A CR, LF or CR LF in the text is Enter, a
// TAB the Tab key. Keys are X keysyms.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qz {

namespace keymod {
inline constexpr uint8_t kShift = 1;
inline constexpr uint8_t kCtrl = 2;
inline constexpr uint8_t kAlt = 4;
}  // namespace keymod

struct KeyStroke {
  uint32_t keysym = 0;
  uint8_t modifiers = 0;  // keymod bits held while the key goes down and up
  bool operator==(const KeyStroke&) const = default;
};

// The most times a braced key may be repeated ("{X 1000}").
inline constexpr int kMaxKeyRepeat = 1000;

// The keystrokes of a Windows-1252 text; nothing when the text breaks the syntax
// (an unknown or unclosed key name, an unmatched parenthesis or brace, a modifier
// with no key after it, a repeat count that is not a number up to kMaxKeyRepeat).
std::optional<std::vector<KeyStroke>> ParseSendKeys(std::string_view text);

// The keysym that types a Windows-1252 character.
uint32_t KeysymForCharacter(char character);

}  // namespace qz
