#pragma once
// The categories that the substitution answers itself, each reading the parts
// of a dotted reference (category_dispatch.h gives the order and the rules):
//   EDITOR, "="        no value;
//   MESSAGE            NUMMER, LPARAM, WPARAM of the last window message passed on
//                      to a label;
//   FUNKTION           the return value of a script function;
//   PARAMETER          ANZAHL, WERT(n) or n: the parameters of a label call;
//   KOPIEREN           QUELLDATEI and ZIELDATEI of the copy under way;
//   MUTTERVARIABLEN(n) the property read as a reference n script contexts up;
//   HAUPTVARIABLEN     the same in the top script context;
//   FEHLER             the fields of the last reported error.
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "core/substitution/reference.h"
#include "services/sysvar_service.h"

namespace qz {

std::string NoCategoryValue(CategoryQuery& query);
std::string MessageCategory(CategoryQuery& query);
// Read from the reference as written and its argument text alone: a function is
// called on every pass of a loop. A call from a prepared text keeps what it
// worked out in the text's site for its next call, and is given its result
// where it stands (ResultText).
std::string FunctionCategory(const Reference& nameParts, const std::string& args);
inline std::string_view FunctionCategoryAt(const Reference& nameParts, const std::string& args,
                                           FunctionCallSite& site, std::string& own) {
  return SysVars().CallScriptFunction(nameParts.reference, args, &site, own);
}
std::string ParameterCategory(CategoryQuery& query);
std::string CopyCategory(CategoryQuery& query);
std::string ParentVariablesCategory(CategoryQuery& query);
std::string MainVariablesCategory(CategoryQuery& query);

// NUMMER, FEHLERTEXT, ZEILE, BESCHREIBUNG, ZEIT (the locale's long time), BEFEHL
// and BEHANDELN of gLastError; a parenthesised part of the property is taken
// off first. Any other property gives the preset.
std::string SubstLastErrorProps(CategoryQuery& query);

}  // namespace qz
