#pragma once
// Command 27: reads and writes INI files with the semantics of the Windows
// profile functions (ini_files.h, ini_text.h).
//
// Options: the main parameter names the file (default: the run time's INI file
// "Quazor4.INI" in the Windows folder; ".INI" is appended to a name without any
// "."); "®" the section, "¯" the key, "°" the value to write or the default of a
// read; "=" the variable a read fills; S write, A delete the section, E delete the
// key (A before E before S; the read, when asked for, comes first); F only flushes,
// which leaves nothing to do here since every call reads the file anew.
//
// Without a section, the section is "Einstellungen" when no file is named or S is
// given. A read gives the key's value, or with a section but no key the section's
// key names, or without a section the file's section names (lists separated by
// ","). A missing key, or a section without keys, gives the value of "°". Reads
// are cut to the 30,000-character buffer of the classic command. Nothing is ever
// reported: a failing write changes nothing.
namespace qz {

class clScriptLine;

// Returns 0.
int IniFileCmd(clScriptLine& line);

}  // namespace qz
