#pragma once
// The text of an INI file read and edited the way the Windows profile functions
// do it, so files written by either side mean the same to both:
//
// - Lines end in CR LF, LF or CR. A line whose first character after blanks
//   (space, tab, vertical tab) is "[" starts a section named by what follows, up
//   to the first "]" or the line's end, without surrounding blanks. A line
//   beginning with ";" after blanks is a comment. Any other line holding "=" is a
//   key: the name before the first "=", the value after it, both without
//   surrounding blanks. Other lines (no "=") and everything before the first
//   section belong to no key.
// - Names compare without regard to case; the names a caller gives lose their
//   leading and trailing spaces. A section or key that occurs twice is found at
//   its first occurrence; the lists name every occurrence (empty names are left
//   out, since no caller can ask for them).
// - A value enclosed in a matching pair of double or single quotes loses that
//   pair, so a value can keep blanks at its ends.
// - Edits keep every other byte of the text: comments, blank lines, lines that
//   belong to no key, the line ends. A changed key keeps its line and the spelling
//   of its name; a new key goes behind the last line of its section that is
//   neither blank nor a comment; a new section goes to the end of the text. New
//   lines end the way the text's first line does (CR LF in a text without one).
// - Deleting a key removes its lines in the first section of that name; deleting
//   a section removes every section of that name with its keys, other lines and
//   blank lines, but keeps its comments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// The value of a key; none when the section or the key is missing.
std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key);
// The key names of a section; none when the section is missing.
std::optional<std::vector<std::string>> IniKeyNames(std::string_view text,
                                                    std::string_view section);
// The section names in the order of the text.
std::vector<std::string> IniSectionNames(std::string_view text);

// Each edit returns true when it changed the text.
bool IniSetValue(std::string& text, std::string_view section, std::string_view key,
                 std::string_view value);
bool IniDeleteKey(std::string& text, std::string_view section, std::string_view key);
bool IniDeleteSection(std::string& text, std::string_view section);

}  // namespace qz
