#pragma once
// The single keywords of the substitution: undotted names with a built-in meaning
// ("GROSS abc", "LINKS 3;abcdef", "WINDIR"). Every name that no category answered
// is offered here before it is read as an environment or user variable; the
// whole vocabulary is the table in single_keywords.cpp.
//
// A keyword always ends the resolution, even with an empty value. A keyword that
// fails (a bad number, a position outside the text, a missing font) gives an
// empty value and reports nothing. In query mode the keywords that would show a
// dialog, create a file, read memory or move the file enumeration on give an
// empty value and do nothing.
#include <string>
#include <string_view>

#include "core/substitution/reference.h"

namespace qz {

// kValue when the name is a keyword (its value may be empty), else kPass. A
// keyword whose value must not be scanned again sets ref.final.
Answer ResolveKeyword(Reference& ref, std::string& value);

// Whether an upper-cased name is a keyword, without reading it.
bool IsKeyword(std::string_view name);

// Makes ResolveKeyword the substitution's keyword resolver.
void RegisterKeywords();

}  // namespace qz
