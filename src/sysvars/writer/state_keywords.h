#pragma once
// The single keywords of the writer that change the run time's own state (MITTE
// has its own file). Each takes the assigned value; a value a keyword cannot use
// changes nothing.
//
//   ANTWORT                the answer of the last box: the value's leading number
//                          as a 16-bit number, 7 when it is below 0 or above 6
//   FENSTERNICHTSCHLIEßEN  the close label keeps its window open: value not 0
//   PROGRAMMNICHTBEENDEN   the program goes on when its last window closes
//   RNDSTART               seeds the random numbers anew (0 leaves them)
//   CODE.BASE64CODE        the alphabet of the base64 coding
//   HILFEDATEINAME         the program's help file
//   STANDARDOBJEKT         pushes an object name (upper-cased) onto the default
//                          objects, empties them with "RESET" (any case), pops
//                          the last one with an empty value
//   AUFRUF                 runs the label named by the value as an event routine
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void WriteBoxAnswer(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteKeepWindowOpen(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteKeepProgramRunning(const SysVarName& name, std::string& value,
                             std::string& originalValue);
void WriteRandomStart(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteBase64Alphabet(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteHelpFile(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteDefaultObject(const SysVarName& name, std::string& value, std::string& originalValue);
void WriteCallLabel(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
