#pragma once
// Takes one reference apart: the text between "[" and "]" becomes its output
// format (after the first "§"), the default object in front of a name that begins
// with ".", its argument text (after the first blank, or a parenthesised part
// before it), the "Qz." prefix, the end mark "[$]" and the parts of a dotted name.
#include <string>
#include <string_view>

#include "core/substitution/reference.h"

namespace qz {

// Sets a reference's output format apart from its name: "[Name§Format]".
inline constexpr char kFormatMark = '\xA7';  // "§"

// With the current default object and the current script's variable prefix.
Reference TakeReferenceApart(std::string_view content, bool query);
// With the default object and the variable-prefix switch given.
Reference TakeReferenceApart(std::string_view content, bool query, std::string_view defaultObject,
                             bool varPrefix);

// The first blank of a reference whose argument text is all that follows it and
// whose other parts follow from the name before it alone: the name neither
// begins with "." nor holds its arguments in parentheses (an index before its
// last ".", as in "STAPEL(s).WERT", is part of the name), and no "\xA7" stands
// anywhere. npos for any other reference.
size_t PlainArgumentBlank(std::string_view content);

// Whether an argument text holds a bracket or a "\xA7": marks that make the scan
// take its reference differently.
bool HoldsMeaningfulMark(std::string_view args);

// The parts of the name of a reference whose argument text is all that follows
// its first blank, as TakeReferenceApart gives them with the current default
// object and variable prefix but without the argument text and the query flag;
// args receives the argument text. nullptr for any other reference. The parts
// are kept for the references that follow and change once another one is taken
// apart.
const Reference* NamePartsOf(std::string_view content, std::string_view& args);
// The reference of those parts with that argument text.
Reference WithArguments(const Reference& nameParts, std::string_view args, bool query);

// Whether a name taken apart into nameParts, written out with neither a blank, a
// "\xA7", a "." at its start nor a "$" at its end, and dotted, takes the text
// `key` after it as the rest of its last part: false when the key holds a blank,
// a bracket or a "\xA7", ends in "$" or is empty, any of which makes the whole
// name another reference. When true, `into` holds the parts of the whole name:
// it is nameParts, or what an earlier call with these parts made of it.
bool TakesKey(const Reference& nameParts, std::string_view key, Reference& into);

}  // namespace qz
