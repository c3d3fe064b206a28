#pragma once
// The SYSTEM reader's keys of the machine and the emulated Windows:
//
//   COMPUTERNAME              the host name up to its first "."
//   FARBE / METRIK            a system colour / metric by its classic number
//   SPRACHEINSTELLUNG         "type;locale": locale information
//   THEMENAKTIV               "1" while the toolkit draws in a themed style
//   WINDOWS.NAME .EDITION .EDITIONNUMMER .BUILD .VERSION .SERVICEPACK
//   .SERVICEPACKVERSION .DOTNETVERSION(n) .DOTNETVERSIONEN .DOTNETPFAD
//   PROZESSOR, PROZESSOREN, MHZ, PROZESSORNAME
//   SPEICHER[FREI], VIRTUELLERSPEICHER[FREI], ZUGESICHERTERSPEICHER[FREI]
//   LETZTEPOWERMELDUNG, KEINSTANDBY
//   UMGEBUNGSVARIABLE         an environment variable: its exact name first,
//                             then any case
//   VISTA.AEROAKTIV           "1" while a compositing manager runs
//   TASTENSTATUS, TASTE, TASTEASCII   the keyboard state
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// The answer of a key; nothing when the key is none of these. An argument that
// the key cannot use gives "" (the substitution then goes on).
std::optional<std::string> SubstIdentityKey(std::string_view key, const std::string& argument);

}  // namespace qz
