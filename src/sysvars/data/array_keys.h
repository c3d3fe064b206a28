#pragma once
// The keys of an array variable as the VAR and BEFEHLSPARAMETER categories read
// and write them. A key that does not begin with "_" is an entry; the others are
// operations on the whole array.
//
// Reading (GetArrayVar):
//   key       a key whose expression value rounds to a number other than 0 reads
//             that position (empty outside 1..count), any other key the entry of
//             that key; a key that is no expression ("KM/H" divides by zero) is a
//             key, and no error is shown for it
//   _ANZAHL   the count; _LISTE and _EIGENSCHAFTEN the "key=value" lines (CR LF
//             between them); _SERIALISIERT the serialised form; _VARIABLE(n) the
//             key at position n; any other "_" key reads empty. A parenthesised
//             part of a "_" key is taken out first.
// Writing (SetArrayVar):
//   key             the entry of that key (or position) takes the value
//   _SERIALISIERT   the entries of a serialised text replace all entries
//   _EIGENSCHAFTEN  a list (CR LF, else ";", else ","): "key=value" items are
//                   stored, an item without "=" is a further line of the value of
//                   the key before it
//   _LÖSCHEN        removes the entry at the position the value gives, or else the
//                   entry of that key
//   _SPEICHERN      saves the serialised form and CR LF to the file the value
//                   names: a new file beside it is swapped in, so a failing save
//                   leaves the old file as it was
//   _LADEN          loads such a file (found like other files a script names); a
//                   file that is missing, unreadable or not in the form leaves the
//                   array as it is
//   any other "_" key changes nothing.
// Writing can raise (more than 32767 entries); the array is then unchanged.
#include <string>
#include <string_view>

namespace qz {

class clVariablen;

// Query: the reading changes nothing and shows nothing, not even for a
// _VARIABLE argument that divides by zero.
std::string GetArrayVar(const clVariablen& array, std::string_view Key, bool query = false);
void SetArrayVar(clVariablen& array, const std::string& Key, const std::string& Value);

}  // namespace qz
