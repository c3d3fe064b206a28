#pragma once
// Script text is Windows-1252 bytes ("ANSI text"): one byte, one character, exactly
// as a script file stores it. This module converts at the boundary (UTF-8 and
// QString outside), holds the one Windows-1252 case table and the one wildcard
// matcher of the run time.
#include <QString>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// UTF-8 -> Windows-1252. A character Windows-1252 cannot hold becomes "?", and so
// does every byte of an invalid UTF-8 sequence (one "?" per bad byte).
std::string Utf8ToAnsi(std::string_view utf8);
// UTF-8 -> Windows-1252 when the text is valid UTF-8 and Windows-1252 holds every
// character of it; nothing otherwise.
std::optional<std::string> Utf8ToAnsiWhole(std::string_view utf8);
// Windows-1252 -> UTF-8. The five bytes Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value.
std::string AnsiToUtf8(std::string_view ansi);
// The same appended to a text.
void AppendAnsiAsUtf8(std::string& out, std::string_view ansi);
// True when every byte belongs to a valid, shortest-form UTF-8 sequence.
bool IsValidUtf8(std::string_view text);
QString AnsiToQString(std::string_view ansi);
std::string QStringToAnsi(const QString& text);

// The Windows-1252 case table: a-z, the accented letters and their capitals map
// onto each other (ä <-> Ä, š <-> Š, œ <-> Œ, ÿ <-> Ÿ); ß and µ have no capital and
// stay as they are.
char UpperChar(char c);
char LowerChar(char c);
std::string UpperAnsi(std::string_view text);
std::string LowerAnsi(std::string_view text);
// Compare without regard to case: <0, 0 or >0, ordered by the upper-cased bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Compare by the Unicode code of each character (so "\x80", the euro sign, comes
// after "\xC4", the A with umlaut): <0, 0 or >0.
int CompareByCodePoint(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
// The text without the given characters at both ends: blanks unless told
// otherwise (other white space stays, as scripts expect).
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = " ");
// Hash for maps keyed by exact texts that are looked up by string_view.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
// Hash and equality functors for maps keyed by names compared without regard to case.
struct NoCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// The one wildcard matcher: "?" one character, "*" any run (also empty), "#" one
// digit 0-9, "[list]" one character of the list (ranges "a-z"), "[!list]" one
// character not in it. Matching is exact (case-sensitive): callers that ignore case
// upper-case both sides. Inside a list "[" is an ordinary character, and "[]" holds
// no character; an unclosed "[" makes the pattern match nothing.
bool LikeMatch(std::string_view text, std::string_view pattern);

// One element of such a pattern, for searches that look for matches inside a
// text: "*" (star), or the set of characters that one position of the text may
// hold there ("?" every byte, "#" the digits, a list its members).
struct LikeElement {
  bool star = false;
  std::bitset<256> accepts;
};
// The elements of a pattern, read exactly as LikeMatch reads it, with each run of
// "*" as one star. Nothing when a list is not closed (the pattern matches nothing).
std::optional<std::vector<LikeElement>> LikeElements(std::string_view pattern);

}  // namespace qz
