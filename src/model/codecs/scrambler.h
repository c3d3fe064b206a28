#pragma once
// ScrambleLine: the run time's own reversible scrambling of the characters of a
// Windows-1252 text, for the stored lines of script files and for the text command.
// Codes 0-31 (TAB among them) stay as they are, no character becomes one, and the
// text keeps its length apart from the marker of the marked form.
//
// Marked form (unmarked false): scrambling puts "\xB3" (superscript three, with
// rotation) or "@" (without) in front of a line of 4 or more characters;
// unscrambling reads that marker ("\xB3" and "\xB0" switch rotation on, "@" leaves
// it as the caller asks) and removes it. Shorter lines, and lines to unscramble
// without a marker, stay unchanged. Unmarked form: every character, no marker.
//
// The key is upper-cased and used cyclically from its first character on every
// call; an empty key leaves the key step out.
#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

void ScrambleLine(std::string& line, bool scramble, bool rotate, std::string_view key,
                  bool unmarked);

// The stages of one character and their constants. Scrambling applies key step,
// reflection, rotation; unscrambling the reverse. Stored scripts and scrambled texts
// read back only with the constants that wrote them, so these never change.
//
// Each stage must map the changed codes 32..255 onto themselves (so it makes no
// control character and fits a byte) and be its own inverse there:
// - reflection c -> kReflection - c: only kReflection = 32 + 255 maps 32..255 onto
//   itself;
// - rotation c -> c - step above the threshold, else c + step: the low part
//   32..threshold and the high part above it must swap, so both are half of the
//   224 codes, the step is that half and the threshold the low part's last code;
// - key step c -> c XOR m, m = key character AND kKeyMask, when that is above 31:
//   its own inverse for every mask, since the test answers alike for c and c XOR m.
//   The mask is free; the low six bits let the test reject some pairs, and key
//   characters such as "@" change nothing.
namespace scramble {
inline constexpr int16_t kLowestChanged = 32;
inline constexpr int16_t kHighestCode = 255;
inline constexpr int16_t kReflection = kLowestChanged + kHighestCode;
inline constexpr int16_t kRotationStep = (kHighestCode - kLowestChanged + 1) / 2;
inline constexpr int16_t kRotationThreshold = kLowestChanged + kRotationStep - 1;
inline constexpr int16_t kKeyMask = 0x3F;

constexpr int16_t Reflect(int16_t code) { return static_cast<int16_t>(kReflection - code); }

constexpr int16_t Rotate(int16_t code) {
  return static_cast<int16_t>(code > kRotationThreshold ? code - kRotationStep
                                                        : code + kRotationStep);
}

constexpr int16_t ApplyKey(int16_t code, uint8_t keyCharacter) {
  const auto mixed = static_cast<int16_t>(code ^ (keyCharacter & kKeyMask));
  return mixed >= kLowestChanged ? mixed : code;
}
}  // namespace scramble

}  // namespace qz
