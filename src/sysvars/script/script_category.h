#pragma once
// The SKRIPT category: the loaded script itself. [Qz.SKRIPT.PROPERTY argument]
// reads the outermost script, [Qz.SKRIPT(n).PROPERTY argument] the script n call
// levels above the current one (0: the current one). A parenthesised part of the
// property stands for the argument: [Qz.SKRIPT.MARKENZEILE(Start)].
//
//   VERSION, KOMMENTAR, DATEI, TITEL, EXE, CMDLINE, RÜCKGABEWERT   its texts
//   HILFEDATEINAME  the program's help file        SCHONDA  "-1" when another
//                   instance was running at start            instance ran, else "0"
//   PFAD            the script's folder (the program's without one), trailing separator
//   BUILD, QZVERSION  its compile count, the version that compiled it
//   GEÄNDERT        "1" when it was changed        EXEDATEINAME  the program's name
//   IMEDITOR, IMDESIGNER "0"   LÄUFT "1"    ENDEGRUND  why the run ended
//   CMDPARA n       word n of its command line (quotes keep blanks, then go)
//   AKTUELLESEREIGNIS  the label of the event routine that runs
//   ANZAHLZEILEN, AKTUELLEZEILE  its line count and the program counter
//   VARIABLENSERIALISIERT  its variables in their serial form
//   MARKENZEILE name  the line of a label, -1 when there is none
//   NÄCHSTEZEILE n, VORHERIGEZEILE n  the next or previous line of command n
//                   (or of the extension command named n) from the program counter
//   PIXELX v, PIXELY v  a length in the script's unit as pixels
//   ZEILENCODE n    line n in its stored form (beyond the lines: the reference's name)
//   EIGENSCHAFT name  a field of the script by its name
//   any other name  ""
//
// SKRIPT.PROPERTY := value writes HILFEDATEINAME, TITEL, VARIABLENSERIALISIERT
// (the script's variables become those of a serial form; a text that is none
// changes nothing), VARIABLENLÖSCHEN (the script's variables are removed),
// AKTUELLEZEILE (the run goes on at that line)
// and takes EIGENSCHAFT without a change.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"
#include "model/script/script_context.h"

namespace qz {

// The script an index after SKRIPT addresses: none, the outermost; an expression
// of 0, the current one; n, n call levels above it, at most up to the outermost.
clScriptContext& ResolveScriptLevel(const std::string& index);

std::string SubstScriptProps(CategoryQuery& query);
void SetScriptProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
