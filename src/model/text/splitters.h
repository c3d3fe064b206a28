#pragma once
// The small text splitters that command handlers, category readers, the
// expression evaluator and the script reader share to cut their parameter texts.
// They hold no state; most change their text arguments in place. Searches are
// exact (case-sensitive) unless a function says otherwise; "trimmed" means that
// leading and trailing blanks are removed (other white space stays). Path helpers
// treat "/" and "\" alike and add "/" when they build a path.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// text = the part before the first separator, rest = the part after it; without
// the separator the text stays and rest = "". Unless keepSpaces, the text is
// always trimmed and rest when the separator was found.
void SplitFirst(std::string& text, std::string& rest, std::string_view separator,
                bool keepSpaces = false);
// As SplitFirst, at the first separator outside double quotes. An unclosed quote
// protects everything behind it.
void SplitFirstQuoted(std::string& text, std::string& rest, std::string_view separator,
                      bool keepSpaces = false);
// head = the part before the first separator, text = the part after it; without
// the separator head = "" and the text stays. Trimmed as SplitFirst.
void TakeHead(std::string& text, std::string& head, std::string_view separator,
              bool keepSpaces = false);
// As TakeHead, at the first separator outside double quotes; true when found.
// With stripQuotes, StripQuotes goes over head (when found) and text (always).
// Texts longer than 32767 characters raise the overflow fault (6) and stay unchanged.
bool TakeHeadQuoted(std::string& text, std::string& head, char separator, bool keepSpaces = false,
                    bool stripQuotes = false);
// The first position at or after from, outside double quotes, at which the whole
// separator stands (the quote state starts outside at from); npos when none.
size_t FindOutsideQuotes(std::string_view text, std::string_view separator, size_t from = 0);
// Every piece between the separators, in order: a text without one is one piece,
// an empty text one empty piece. The pieces view the text.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator);
// SplitFirst at "|".
void SplitAtBar(std::string& text, std::string& rest, bool keepSpaces = false);
// name = the part before the first "=", text = the part after it, nothing trimmed;
// without "=" name = the whole text and text = "".
void SplitAssignment(std::string& text, std::string& name);

// Splits an argument text into up to four parts at ";" or ",". A caller that wants
// two parts puts "~~" into part3 beforehand, three parts "~~" into part4; the last
// part requested receives the rest, separators included. The separator is ";" when
// the text has one and (firstWins) its first ";" comes before any "," or
// (otherwise) it has no "," or at least two ";". Without the chosen separator
// part1 = the text, part2 = part3 = "", part4 stays. Unless keepRaw, every part is
// trimmed and unquoted.
void SplitParams(std::string_view text, std::string& part1, std::string& part2, std::string& part3,
                 std::string& part4, bool keepRaw = false, bool firstWins = false);
// The items of a list separated by CR LF, else ";", else ",": double quotes
// protect separators, items stay as written, a trailing separator adds no item, an
// empty text gives one empty item. At most 1000 items; a longer list gives them
// and one empty element, the rest is dropped.
std::vector<std::string> SplitList(std::string_view text);

// Returns the text between the first "(" at or after startPos (1-based) and its
// ")" (the last ")" of the text with lastParen, else the first after the "("), and
// takes it out: the text keeps what follows the ")" (keepTailOnly) or what stands
// before the "(" joined to what follows the ")". With splitAtSpace and a blank
// before the "(", the result is what follows the first blank and the text keeps
// what precedes it. Without a pair: "" and the text stays. A last ")" before the
// "(" raises the invalid-argument fault (5).
std::string TakeParenArg(std::string& text, bool keepTailOnly = false, bool lastParen = false,
                         bool splitAtSpace = false, int16_t startPos = 1);
// inner = what lies between the first "(" and the first ")", the text = what
// surrounds them; without both nothing changes; ")" before "(" raises the
// invalid-argument fault (5).
void CutParens(std::string& text, std::string& inner);
// A parenthesised text in the case the script wrote it: the text comes
// upper-cased, the reference as written; the upper-cased text itself when the
// reference does not hold it in parentheses.
std::string ParenTextAsWritten(const std::string& upperText, const std::string& reference);

// Removes one pair of enclosing double quotes from a text longer than one character.
std::string& StripQuotes(std::string& text);
// folder = everything up to and including the last "/" or "\" (else the ":"), the
// path keeps the file name; without a separator folder = "" and the path stays.
void SplitPath(std::string& path, std::string& folder);
// The file name's text after its last ".", "" without a dot.
std::string GetFileExt(std::string_view path);
// Replaces every occurrence of find (compareMode 0 exact, 1 without regard to
// case); the inserted text is not searched again; an empty find changes nothing.
void ReplaceText(std::string& text, std::string_view find, std::string_view replacement,
                 int32_t compareMode = 0);
// Removes one trailing "/" or "\".
void RemoveBackslash(std::string& path);
// Appends "/" to a path that is not empty and ends in neither "/" nor "\".
std::string& AddBackslash(std::string& path);
// The same with the separator the path is written with: "\" when it holds a
// backslash and no slash ("C:\Daten"), else "/".
std::string& AddSeparatorAsWritten(std::string& path);
// Removes one trailing CR LF.
void RemoveTrailingCrLf(std::string& text);
// The text before its first NUL (texts from fixed-size system buffers).
std::string TrimNull(std::string_view text);

}  // namespace qz
