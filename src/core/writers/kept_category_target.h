#pragma once
// An assigned name that a category's writer takes ("STAPEL(s).AUFLEGEN"), taken
// apart once for a line that assigns to it on every pass: the write goes to the
// category's writer with the parts kept, as the system-variable writer would
// hand them to it after taking the name apart again. A category that writes
// sites (writer_table.h) keeps where the name led with the parts and is handed
// that site on the next write. A name that differs from the kept one only after
// its first "." ("VAR(a).[i]" on every pass) keeps the category and the index
// and takes the rest anew.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/writers/sysvar_name.h"
#include "core/writers/writer_table.h"

namespace qz {

struct KeptCategoryTarget {
  std::string written;  // the name as assigned, the parts taken from it
  bool taken = false;   // written was taken apart
  // nullptr when the name is not one written straight to a category: a name
  // with blanks around it or a default object before it, a window route, a
  // single keyword, a plain variable or a category without a row.
  std::shared_ptr<SysVarName> name;
  size_t restFrom = 0;  // just after the first "." of written, once name is set
  size_t row = 0;
  // Where the row's writer of sites led the name last, and that writer: a site
  // is only ever handed back to the writer that made it.
  std::unique_ptr<KeptWriteSite> site;
  SiteWriter siteWriter = nullptr;
};

// Writes the value to the category of the kept name, taken apart anew when the
// name is another one: true when the name's category has a writer, which then
// took the value (or failed, which the writer skips); false, with nothing done,
// when the name must go the general way.
bool WriteToKeptCategory(KeptCategoryTarget& kept, std::string_view written, std::string& value,
                         std::string_view originalValue);
// The same for a name whose rest after its first "." is the text from keyFrom
// on ("VAR(a).17" with keyFrom 7, a number placed after "VAR(a)." on every
// pass), through the row's keyed writer (writer_table.h) with the kept parts and
// site: true when it took the value (or failed, which the writer skips); false,
// with nothing done, when the name must go the way of WriteToKeptCategory: the
// kept parts are of another category or index, the key would need upper-casing
// or is one the parts do not take as it stands, or the row keys nothing.
bool WriteKeyToKeptCategory(KeptCategoryTarget& kept, std::string_view written, size_t keyFrom,
                            std::string& value);
// Whether the kept parts are those of this name and name a category: a name
// dotted before any blank, which the writer never leaves to the variables.
inline bool KeptForCategory(const KeptCategoryTarget& kept, std::string_view written) {
  return kept.taken && kept.name && kept.written == written;
}
// Whether the name differs from the kept parts' name only after its first ".",
// in characters the parts take as they stand (no blank, parenthesis or final
// "$"): the parts then name the same category, and the next write takes the
// rest of the name anew without taking the whole name apart.
bool SameCategoryAsKept(const KeptCategoryTarget& kept, std::string_view written);
inline bool KeptForItsCategory(const KeptCategoryTarget& kept, std::string_view written) {
  return kept.taken && kept.name && SameCategoryAsKept(kept, written);
}

}  // namespace qz
