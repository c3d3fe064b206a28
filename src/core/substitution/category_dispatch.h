#pragma once
// The dotted names of the substitution: "CATEGORY.PROPERTY" and
// "CATEGORY(index).PROPERTY" name system variables. DispatchCategory compares the
// category with one ordered table (category_dispatch.cpp). Most categories are
// read by the reader that their subsystem registers under the category's name in
// Dispatch().categories; DISK and LAUFWERK share the reader "DISK", SOUND and VIDEO
// the reader "SOUND", which receives the media alias ("qzsound" or "qzvideo"
// followed by the index) as its index. MESSAGE, "=", EDITOR, FUNKTION,
// PARAMETER, KOPIEREN, MUTTERVARIABLEN and HAUPTVARIABLEN are answered here,
// and FEHLER by a reader of the last-error record until a fuller one is
// registered.
//
// The readers of DATEI, DRUCKER, FEHLER, BILDSCHIRM, SKRIPT and JOYSTICK get the
// upper-cased reference as a preset and give it back for a property they do not
// know, so "[Qz.FEHLER.XYZ]" reads "FEHLER.XYZ". In query mode OLEOBJEKT, WMI,
// FUNKTION, STAPEL and ACTIVEX are not asked at all; every other reader gets the
// query flag and leaves out its own side effects. A failing reader counts as one
// that gave no value (a preset reader's value is then its preset).
//
// A category of the table whose reader nobody registered yet answers as an
// unknown name. A category outside the table that has a registered reader is
// asked after the table, with the query flag.
#include <exception>
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "core/substitution/inline_categories.h"
#include "core/substitution/reference.h"
#include "services/sysvar_service.h"

namespace qz {

// kPass for an unknown category, kKeywords when the category gave no value (the
// single keywords and the variables try the name next), kValue with the value.
// PARAMETER gives kValue even when its value is empty.
Answer DispatchCategory(Reference& ref, std::string& value);

// The reader of a category that reads nothing but the parts of the reference's
// name and its argument text (FUNKTION, and STAPEL once its reader of the parts
// is registered), nullptr for any other: ReadFromParts then gives what
// DispatchCategory reads for it outside query mode, without the other parts of
// the reference.
PartsReader PartsReaderOf(std::string_view category);
// The reader of the values a category keeps (StateReader), registered beside
// the reader the category is read by; nullptr for a category without one, and
// for one whose reader is not asked in query mode, is given an index with an
// alias, or gives way to a reader of the parts.
StateReader StateReaderOf(std::string_view category);
// Whether the category's reader of the parts is its own, which no registration
// replaces (FUNKTION): a prepared text may keep it.
bool PartsReaderStays(std::string_view category);
// That value; a failing reader gives nothing. Inline: a loop reads a stack by
// position on every pass.
inline std::string ReadFromParts(PartsReader reader, const Reference& nameParts,
                                 const std::string& args) {
  try {
    return reader(nameParts, args);
  } catch (const std::exception&) {
    return {};
  }
}

// The same for a reference prepared once and read over and over: a function
// call keeps what it worked out in the reference's own site and gives its
// result where it stands (ResultText); any other value is made in `own`.
// Inline: a loop calls a function on every pass.
inline std::string_view ReadFromPartsAt(PartsReader reader, const Reference& nameParts,
                                        const std::string& args, FunctionCallSite& site,
                                        std::string& own) {
  try {
    if (reader == FunctionCategory) return FunctionCategoryAt(nameParts, args, site, own);
    own = reader(nameParts, args);
    return own;
  } catch (const std::exception&) {
    return {};
  }
}

// The last resort for dotted names that no category and no window prefix
// answered: the plug-ins; outside query mode the extensions, then the script
// objects of the current and then of the macro context. kValue with the first
// non-empty answer, or with the property of a script object that exists (even an
// empty one); else kPass.
Answer AskLastResort(Reference& ref, std::string& value);

}  // namespace qz
