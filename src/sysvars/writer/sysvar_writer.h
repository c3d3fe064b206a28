#pragma once
// The system-variable writer: every assigned name is offered here before it may
// become a simple variable. A name the writer takes is written where the system
// keeps it, and the caller stores nothing.
//
// The name is taken apart (sysvar_name.h) and tried in a fixed order, the first
// owner that takes it ending the search:
//   1. a name behind "Anzeige(<window>)." first makes that window current for
//      good; a window that does not exist is reported ("Zielfenster '<window>'
//      nicht gefunden!", titled "Setzen") and the name is taken unwritten;
//   2. the categories of the dispatch table in their order, the empty category
//      being the window routes (writer_table.h, window_routes.h);
//   3. the plug-ins, the extension scripts, then the script objects of the
//      current and of the macro context;
//   4. with the script's variable prefix set, nothing further: the name is the
//      script's own;
//   5. the single keywords, with the key's parenthesised part (first "(" to
//      last ")") taken out; a key from ".ELEMENT" up to ".ELEMENT." followed by
//      byte 255 is the element route.
// An undotted name starts at step 4, a name behind "Qz." at step 5 (so a
// category written behind "Qz." is no category).
#include <string>
#include <string_view>

namespace qz {

// True when SetSysVar would leave the name (upper-cased) to the variables at once,
// without taking it apart or running anything.
bool LeavesToVariables(std::string_view Name);
// True when LeavesToVariables leaves the name whatever writers are registered and
// whatever the variable prefix setting is: an undotted key without parentheses
// that no keyword row holds.
bool LeavesToVariablesForGood(std::string_view Name);

// Name: the assigned name, trimmed and upper-cased. Value: the assigned text.
// VarName: the trimmed name in its own case (what script objects are asked).
// OriginalValue: the value as written, for the writers that expand it anew.
// True when the name was taken. Never raises: a failing step is skipped and the
// writer goes on.
bool SetSysVar(const std::string& Name, std::string& Value, std::string& VarName,
               std::string& OriginalValue);

}  // namespace qz
