#pragma once
// The VAR category: the array variables of the current script's variable context,
// VAR(<id>).<key>, read and written through the keys of array_keys.h. An empty id
// is "Std_ID"; an id that is a number is evaluated and names the array at that
// position of the context (in the order the arrays were made) while so many
// exist. Reading never makes an array: a missing one reads empty. Writing makes
// a missing one under the id as written, and drops a parenthesised part of the
// key (VAR(a).Wert(2) writes WERT). Two keys only the writer knows, since they
// reach the context's simple variables:
//   _KOPIEREAUSSKRIPT  every simple variable whose upper-cased name matches the
//                      pattern (the value upper-cased; "*" when empty) becomes an
//                      entry of its name
//   _KOPIEREINSKRIPT   every entry whose key, as stored, matches the pattern is
//                      assigned to the simple variable of that name (a name of a
//                      system variable writes that system variable)
//
// The BEFEHLSPARAMETER category reads and writes the parameters of the extension
// command being executed with the same keys; without one it reads empty and
// writes nothing.
#include <memory>
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "core/substitution/reference.h"
#include "core/writers/sysvar_name.h"
#include "core/writers/writer_table.h"

namespace qz {

std::string SubstVarProps(CategoryQuery& query);
// The same outside query mode from the parts of the reference's name alone: an
// array read on every pass of a loop needs no query made of every part, and the
// array its id led to last is taken again while the context's arrays are as
// they were.
std::string ReadArrayParts(const Reference& nameParts, const std::string& args);
void SetVarProps(const SysVarName& name, std::string& value, std::string& originalValue);
// The same for a name a line keeps (writer_table.h): the array its index led to
// last is taken again, whatever the key, while the context's arrays are as they
// were.
void WriteArraySite(const SysVarName& name, std::unique_ptr<KeptWriteSite>& site,
                    std::string& value, std::string_view originalValue);
// The same for the entry `key` of that array, the rest of a kept name that
// changes in its key alone.
void WriteArrayKey(const SysVarName& name, std::string_view key,
                   std::unique_ptr<KeptWriteSite>& site, std::string& value);

std::string SubstCommandParameter(CategoryQuery& query);
void SetCommandParameter(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
