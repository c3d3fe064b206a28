#pragma once
// The DRAGDROP category: [Qz.DRAGDROP.KEY] reads the drag-and-drop record and
// its data; an assignment to DRAGDROP.KEY changes them. Nothing here raises:
// what fails reads "" and changes nothing. Before any drag the numbers read 0
// and the lists are empty.
//
// Reader: AKTION, LETZTEAKTION, ERLAUBTEAKTION, MAUSTASTE, UMSCHALTTASTE,
// STATUS, X, Y; FORMATDA(n) "1"/"0"; DATEN(n) (n 1 when empty); DATEIANZAHL,
// DATEILISTE (CR LF between), DATEI(n) (0 is the first); DATEIMASKE.
// Writer: DD.DATEIEN (names separated by NUL), DD.X, DD.Y, DD.MAUS, DD.SHIFT,
// DD.STATUS, DD.EFFEKT and AKTION, DATEIMASKE; DRAGDATEN ("text", or
// "format;data", a bitmap by picture name; empty clears the data); DRAGDATEI
// adds a file.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstDragDropProps(CategoryQuery& query);
void SetDragDropProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
