#pragma once
// The FEHLER category: the last reported script error (NUMMER, FEHLERTEXT, ZEILE,
// BESCHREIBUNG, ZEIT, BEFEHL, BEHANDELN; core/errors/last_error.h), the system
// errors in Windows numbering (DLLFEHLER the current one, LETZTERDLLFEHLER the
// one saved after the last system call, DLLFEHLERTEXT(code) its German text,
// the current error's without a code) and the run-time error texts
// (VBFEHLER(number)). Arguments stand in parentheses; any other property reads
// as its preset, the upper-cased reference.
//
// The writer: FEHLER.AUSLÖSEN := message raises a script error titled
// "Ausgelöster Fehler" (the error label first, then the Abort/Retry/Ignore box);
// FEHLER.BEHANDELN := answer sets how the next error is answered: a number, or
// ABBRECHEN (2), WIEDERHOLEN (4), IGNORIEREN (5); -1 shows no boxes until it is
// changed, while the error label still runs.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstErrorProps(CategoryQuery& query);

void SetErrorProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
