#pragma once
// The serialised form "QzOV1": a list of named texts in one self-describing text,
// the form in which the simple variables of a context, the entries of an array
// and the items of a stack (entries with empty names) are copied between contexts
// and runs and saved to files. Every kind that serialises writes and reads it
// here, so all agree on the fields and on what a damaged text gives.
//
//   "QzOV1"  count (4 hex digits)  then per entry:
//            name length (3 hex digits)  name  value length (7 hex digits)  value
//
// Digits are upper-case hexadecimal padded with "0"; lengths count characters
// (bytes: texts are Windows-1252), so a value may hold any byte, CR LF and NUL
// included. Nothing separates or ends the entries; what follows the last entry is
// not part of the form.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

inline constexpr std::string_view kSerialMark = "QzOV1";
// What the fields can hold.
inline constexpr size_t kMaxSerialEntries = 0x7FFF;
inline constexpr size_t kMaxSerialName = 0xFFF;
inline constexpr size_t kMaxSerialValue = 0xFFFFFFF;

// One entry; the views borrow the texts of whoever wrote or read them.
struct SerialEntry {
  std::string_view Name;
  std::string_view Value;
};

// The form of the entries in order. More entries, a longer name or a longer value
// than the fields hold raise the overflow fault (6): the form cannot carry them,
// and a text that read back as something else would lose data silently.
std::string WriteSerial(std::span<const SerialEntry> entries);

// The entries of a serialised text, viewing the text. Nothing when the text does
// not begin with the mark (compared exactly) or announces 8000 (hex) entries or
// more: the reader's target then keeps its content. Otherwise exactly the
// announced number of entries: a field that is cut off by the end of the text
// gives what is there, a field wholly beyond it an empty text or length 0, so a
// truncated text ends in empty entries and nothing is read past its end. A
// length field reads its leading hexadecimal digits (either case), 0 without
// any. Names are taken as they stand: not trimmed, and repeated ones kept.
std::optional<std::vector<SerialEntry>> ReadSerial(std::string_view text);

}  // namespace qz
