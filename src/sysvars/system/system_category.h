#pragma once
// The SYSTEM category reader, [Qz.SYSTEM.KEY argument], for the keys of the
// user, the privileges and the processes:
//
//   BENUTZERNAME          the effective user's name
//   BENUTZERTYP           the level of the account the argument names (the own
//                         without one): 0 guest, 1 user, 2 administrator, -1 none
//   PROZESSID             the run time's own process ID
//   LETZTEPROZESSID       the process ID of the program started last
//   EXITCODE              the code the program will end with
//   LETZTEREXITCODE       the exit code of the last program waited for
//   PRIVILEG.NAME         what the privilege the argument names allows
//   PRIVILEG.LISTE        the privileges held, "name:attributes" a line, sorted
//   PRIVILEG.STATUS       2 enabled, 0 disabled, -1 not held
//   PRIVILEG.AKTIVIEREN   enables it: 1 changed, -1 already so, 0 failed;
//   PRIVILEG.DEAKTIVIEREN disables it; both "" in query mode
//   DLLAUFRUF, DLLFREIGEBEN, DOTNETINSTALLIERT  calls into shared libraries
//                         (dll_call_keys.h)
//   TASTE.*, MAUS.*       the last key press and mouse event of the hooks
//                         (hook_keys.h)
//   the machine's keys    (identity_keys.h)
//   the desktop's keys    colours, metrics, keyboard, idle time: asked through
//                         sysvars/desktop_hooks.h (window_sysvars/system/desktop_keys.h)
//
// Without an argument text, a parenthesised part of the property is the
// argument ([Qz.SYSTEM.PRIVILEG.STATUS(CAP_KILL)]); the key is the property up to
// its first blank. An unknown key gives "", so the substitution goes on.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstSystemProps(CategoryQuery& query);

}  // namespace qz
