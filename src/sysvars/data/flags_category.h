#pragma once
// The FLAGS category: the flag sets of the current script's variable context,
// FLAGS(<id>).<key>. An empty id is "Std_ID". Reading and writing both make a
// missing set.
//
// Reader keys (the argument in parentheses, up to the first ")"):
//   ANZAHL          the number of flags (8 per packed character)
//   ANZAHLGESETZT   the number of set flags
//   INHALT          the packed text as it stands
//   FLAG(n)         "1" when flag n is set, else "0"
//   any other       the key itself is the index: FLAGS(x).12 reads flag 12
// Writer keys (the argument up to the last ")"):
//   LÖSCHEN         back to 8 flags, all off; the value is not used
//   INHALT          the packed text becomes the value
//   FLAG(n)         flag n is set when the value is a number other than 0
//   any other       the key itself is the index
// Indices are expressions rounded to the nearest whole number; one that cannot
// be read counts as 0. An index above 100000 reads "0" and is not written; -1 to
// -7 read "0", lower ones read empty; no negative index is written.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstFlagProps(CategoryQuery& query);
void SetFlagProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
