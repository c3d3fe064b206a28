#pragma once
// The AUFNAHME category over the program's capture object (capture.h).
//
// Reader [Qz.AUFNAHME.KEY]: TREIBER(n) / TREIBER, VERSION(n), INITIALISIEREN,
// INITIALISIERT, ANBINDEN(n), VERBUNDEN, GERÄT, AUFNAHMERATE, AUFNAHMEBPS,
// STATUS.x, AUDIO.x, EINSTELLUNG.x, FEATURES.x, X, Y, BREITE, HÖHE.
// Writer AUFNAHME(n).KEY := value: TREIBER, TRENNEN, ZIELELEMENT, VIDEODATEI,
// AUFNAHME, ANZEIGE, ANZEIGERATE, ANZEIGEBPS, AUFNAHMERATE, AUFNAHMEBPS,
// OVERLAY, STOPP, the four WÄHLE... dialogs, SCHNAPPSCHUSS, AUDIO.x,
// AUFNAHMEEINSTELLUNG.x, X, Y, BREITE, HÖHE.
// Outside a run the capture object is released after every access.
#include <string>

#include "core/run/dispatch.h"
#include "core/writers/sysvar_name.h"

namespace qz {

std::string SubstCaptureProps(CategoryQuery& query);
void SetCaptureProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
