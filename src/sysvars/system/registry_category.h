#pragma once
// The REGISTRY category: [Qz.REGISTRY.PROPERTY key] walks the subkeys and the
// values of a registry key, one per reference, or lists them all at once. The key
// text may begin with a root prefix ("HCU\", "HLM\", "HKU\", "HCC\", "HDD\",
// "HCR\", any case; "/" counts as "\"); without one the key lies under the classes
// root.
//
//   SCHLÜSSEL       the next subkey; with a key a new walk starts. Past the last
//                   subkey "" once, then the walk starts again.
//   WERT            the next value's name, "(Standard)" for the default value; with
//                   a key a new walk starts. Past the last value "".
//   WERTINHALT      the data of the value WERT gave last (32-bit numbers as
//                   decimal text, binary data as their bytes)
//   WERTTYP         its type as a number (1 text, 3 binary, 4 32-bit number, ...)
//   SCHLÜSSELLISTE  every subkey of the key, one a line
//   WERTELISTE      every value of the key as a line name=data ("=data" for the
//                   default value)
//
// The two walks are independent and last until a key restarts them, through the
// runs of event routines. In query mode SCHLÜSSEL and WERT give "" and do not
// advance. Walks and lists end at a value whose name or data do not fit the
// registry's walk buffer. There is no writer; the registry command writes.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstRegistryProps(CategoryQuery& query);

}  // namespace qz
