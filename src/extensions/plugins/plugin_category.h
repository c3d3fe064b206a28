#pragma once
// The PLUGIN category: [Qz.PLUGIN.ANZAHL], [Qz.PLUGIN.LISTE] and
// [Qz.PLUGIN.INITIALISIERUNG] for all plug-ins, [Qz.PLUGIN(<position, number or
// keyword>).KEY] for one (NAME, BESCHREIBUNG, NUMMER, DATEI, DATUM, HILFEDATEI,
// DESIGNBAR, VERSION, VERSIONL, DA, INSTALLIERT). A reference to a plug-in that
// does not exist is answered by the QZTENSION reader, so that it answers for an
// extension script of that name.
//
// INITIALISIERUNG finds the plug-ins anew and gives their number; it gives "" in
// query mode, and while a plug-in call is under way the current number without
// finding them anew (the plug-in's code must stay loaded until its call returns).
#include <string>

#include "core/run/dispatch.h"

namespace qz {

std::string SubstPluginProps(CategoryQuery& query);

// A plug-in version as "a.b.c" or "a.b.c.d": the version times 1000000 in single
// precision, rounded halves to even; "-" for 0.
std::string VersionFromSingle(float version);

}  // namespace qz
