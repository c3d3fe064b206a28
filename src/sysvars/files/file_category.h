#pragma once
// The DATEI category: the values the file search and the folder scan leave
// (SUCHELISTE, SUCHEPFAD, SUCHEABBRECHEN "1"/"0", DURCHSUCHTERORDNER, LETZTEGRÖßE
// or LETZTEGRÖSSE, LETZTEANZAHLORDNER) and the file count ANZAHL, which runs the
// folder scan on its argument "mask;flags;attributes" (flags and attributes are
// expressions, 0 when empty) and keeps its totals for the two LETZTE values; in
// query mode it gives "" and scans nothing. The file-read command leaves ENDE
// ("-1" when its last read reached the end of the file, else "0") and SUCHZEILE
// (the number of the line its pattern found).
//
// The keys about the file the argument names (found through the search folders):
// NAME, DATEINAME, PFAD, ERWEITERUNG, LANGERNAME, KURZERNAME, LÄNGE (64-bit),
// ATTRIBUTE, EXISTIERT ("-1"/"0"), GESPERRT, ZEILENANZAHL, INHALT, the dates
// DATUM and DATUM.ERSTELLUNG/.ZUGRIFF (short date) and the times ZEIT and
// ZEIT.x (long time), the listing LISTE "mask;attributes;patterns", and the path
// forms ABSOLUTERPFAD, RELATIVERPFAD ("path;base") and NAMENSVARIANTE, the
// compacted path KURZFORM ("width;path": at most width - 1 characters, or a
// width of 0 or less in millimetres of the default font), the byte-size text
// GRÖßENANGABE or GRÖSSENANGABE of an expression, and the desktop's view of the
// file: TYPNAME, PROGRAMMFÜR (the program that opens it) and ANZAHLICONS. A key
// whose file cannot be read (ATTRIBUTE, DATUM, ZEIT, INHALT of a missing file)
// and any other property read as the preset, the upper-cased reference.
#include <string>

#include "core/run/dispatch.h"
#include "core/substitution/reference.h"

namespace qz {

std::string SubstFileProps(CategoryQuery& query);
// The reader of the values the category keeps (StateReader): ENDE and
// SUCHZEILE, as SubstFileProps reads them.
bool ReadKeptFileValues(const Reference& nameParts, std::string& value);

}  // namespace qz
