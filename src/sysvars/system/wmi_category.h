#pragma once
// The WMI category: [Qz.WMI.KEYWORD argument] queries the management classes
// through the program's one connection, created (and connected to this
// computer) on first use and kept until the program ends.
//
//   COMPUTER name         connect to a computer: "1" or "0"
//   INITIALISIERUNG mon   connect by moniker: "1" or "0"
//   INITIALISIERT         "1" while connected
//   KLASSEN, ALLEKLASSEN  list the (Win32) classes: their number
//   EIGENSCHAFTEN class   list a class's properties: their number
//   ABFRAGE query         run a query (a bare class name selects all): the count
//   ANZAHL                the number of objects the last listing or query gave
//   ELEMENT(n).member     a member of the n-th object; an empty member is
//                         "Name", KLASSENNAME is "Class"; member(i) an array's
//                         element i, member(?) its upper bound ("-1": no array)
//   WERT(class.property)  the property of the class's first instance
//
// Whatever fails reads "0" (connections, listings, queries) or "".
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstWmiProps(CategoryQuery& query);

}  // namespace qz
