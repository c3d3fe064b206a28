#pragma once
// The SYSTEM reader's keys of the machine and the emulated Windows:
//
//   COMPUTERNAME              the host name up to its first "."
//   SPRACHEINSTELLUNG         "type;locale": locale information
//   WINDOWS.NAME .EDITION .EDITIONNUMMER .BUILD .VERSION .SERVICEPACK
//   .SERVICEPACKVERSION .DOTNETVERSION(n) .DOTNETVERSIONEN .DOTNETPFAD
//   PROZESSOR, PROZESSOREN, MHZ, PROZESSORNAME
//   SPEICHER[FREI], VIRTUELLERSPEICHER[FREI], ZUGESICHERTERSPEICHER[FREI]
//   KEINSTANDBY               the absolute value SYSTEM.KEINSTANDBY was given last
//   UMGEBUNGSVARIABLE         an environment variable: its exact name first,
//                             then any case
//
// The keys of the desktop are in window_sysvars/system/desktop_keys.h.
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The answer of a key; nothing when the key is none of these. An argument that
// the key cannot use gives "" (the substitution then goes on).
std::optional<std::string> SubstIdentityKey(std::string_view key, const std::string& argument);

}  // namespace qz
