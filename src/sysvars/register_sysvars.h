#pragma once
// Registers the system-variable writer in the service table and fills the rows
// of its dispatch table that this subsystem and the interpreter core own: the
// categories DATEI, PROZESS, SYSTEM, EDITOR, VAR, FLAGS, STRUKTUR, TIMER,
// BEFEHLSPARAMETER, KOPIEREN, MUTTERVARIABLEN, HAUPTVARIABLEN, FEHLER, PROGRAMM,
// SKRIPT, and the single keywords of the run time's own state; registers the
// category readers (DATEI, REGISTRY, PROGRAMM, SKRIPT, DATUM, FEHLER, CODE,
// PUNKT, RECHTECK, FARBE, SYSTEM, PROZESS, VAR, FLAGS, STRUKTUR, TIMER,
// BEFEHLSPARAMETER) in the dispatch table. What needs the display registers
// afterwards (window_sysvars/register_window_sysvars.h).
namespace qz {

void RegisterSysVars();

}  // namespace qz
