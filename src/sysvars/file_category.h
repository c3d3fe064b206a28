#pragma once
// The DATEI category: the values the file search and the folder scan leave
// (SUCHELISTE, SUCHEPFAD, SUCHEABBRECHEN "1"/"0", DURCHSUCHTERORDNER, LETZTEGRÖßE
// or LETZTEGRÖSSE, LETZTEANZAHLORDNER) and the file count ANZAHL, which runs the
// folder scan on its argument "mask;flags;attributes" (flags and attributes are
// expressions, 0 when empty) and keeps its totals for the two LETZTE values; in
// query mode it gives "" and scans nothing. The file-read command leaves ENDE
// ("-1" when its last read reached the end of the file, else "0") and SUCHZEILE
// (the number of the line its pattern found). Any other property reads as its
// preset, the upper-cased reference.
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstFileProps(CategoryQuery& query);

}  // namespace qz
