#pragma once
// The STRUKTUR category: the record variables of the current script's variable
// context, STRUKTUR(<id>).<key>. An empty id is "Std_ID". Reading never makes a
// record (a missing one reads empty); writing makes a missing one, empty.
//
// A key that does not begin with "_" is a field name (with its type character).
// The special keys carry their argument in parentheses, up to the first ")":
//   _AUFBAU      (write) the definition; every field back to its default
//   _RESET       (write) every field back to its default; the value is not used
//   _DATEN       the packed record; reading it in query mode gives nothing
//   _LÄNGE       (read) the length of the packed record in bytes
//   _WERT(x)     the field at position x when x is a number, else the field named x
//   _LISTE(t)    the field values joined with t (CR LF when empty); writing resets
//                the record first and fills the fields in order
// A record that cannot be packed reads empty for _DATEN and _LÄNGE.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstSTRUCTProps(CategoryQuery& query);
void SetSTRUCTProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
