#pragma once
// The strong-encryption block of a script file. It follows the header line "V3":
// one byte after that line's end is skipped, then a record holds a 16-bit
// little-endian byte count and that many bytes. Decrypted under the script-block
// key (ScriptBlockKey) the record reads "password NUL rest"; the rest, decrypted
// under that password, holds the lines of the text part separated by NUL, the
// first element unused.
#include <optional>
#include <string>
#include <vector>

#include "reader/script_file.h"

namespace qz {

struct EncryptedBlock {
  // The script password; nothing when the record decrypts to no text at all.
  std::optional<std::string> Password;
  // The decrypted text split at NUL (empty for an empty text); element 0 is never
  // a script line.
  std::vector<std::string> Lines;
  // The block cannot hold the script as written: its count or record is cut
  // short, the record is empty, or it decrypts to no "password NUL rest".
  bool Damaged = false;
};

// Reads and decrypts the block whose line "V3" ends right before the file's
// position. A count or record cut short by the end of the file gives an empty
// block; a failing decryption shows its box and gives one too. Each of these is
// Damaged.
EncryptedBlock ReadEncryptedBlock(ScriptFile& file);

// A text split at NUL characters; no elements for an empty text.
std::vector<std::string> SplitAtNul(std::string_view text);

}  // namespace qz
