#pragma once
// Resolves one taken-apart reference to the text that replaces it. A dotted name
// goes to the categories, then the window prefixes, then the plug-ins and
// extensions; every name not answered there to the single keywords, and then to
// an environment variable ("%TEMP%"), a ">>" name (its own upper-cased text) or
// the user variable of that name in the current variable context (empty when
// there is none). The value is then written with the reference's "§" format.
//
// A step that fails leaves the value as it stood and the resolution goes on.
#include <string>
#include <string_view>

#include "core/substitution/category_dispatch.h"
#include "core/substitution/reference.h"

namespace qz {

std::string ResolveReference(Reference& ref);

// The reader of a reference whose dotted name has a category that reads nothing
// but the parts of its name and its argument text (a function call, a stack);
// nullptr for any other. Outside query mode ReadByName reads it with that reader
// from the parts of its name (as TakeReferenceApart gives them, argument text
// aside), without taking the whole reference apart: the value ResolveReference
// gives for it unless empty. The reader may take other references apart: the
// parts given must not be ones it reuses.
PartsReader ReaderByName(const Reference& nameParts);
inline std::string ReadByName(PartsReader reader, const Reference& nameParts,
                              const std::string& args) {
  return ReadFromParts(reader, nameParts, args);
}
// The reader of the kept values of a reference's category when ResolveReference
// would ask the category's reader for it and give that reader's value as it is:
// a dotted name without a window prefix or a format; nullptr for any other. A
// value its reader gives (StateReader) is the value ResolveReference gives.
StateReader StateReaderByName(const Reference& nameParts);
// ResolveReference for a reference whose category gave an empty value: the steps
// after it.
std::string ResolveAfterEmptyCategory(Reference& ref);

// A value written with the reference's "§" format; as it is without one, or when
// the format fails.
std::string FormatValue(const Reference& ref, std::string value);

// The environment variable of that name (Windows-1252), exact first and then
// without regard to case; empty when there is none.
std::string EnvironmentValue(std::string_view name);

}  // namespace qz
