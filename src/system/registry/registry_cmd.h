#pragma once
// Command 13: reads a registry value into a variable, writes a value (making its
// key), or deletes a value or a whole key tree.
//
// Options, walked in their stored order (the last of a repeated option wins):
// the main parameter is the key path, optionally behind a root prefix ("HCU\",
// "HLM\", ...; "/" counts as "\"); R the root by number (0 current user, 1 local
// machine, 2 users, 3 current configuration, 4 dynamic data, 5 and any other
// number classes root); "®" the value name ("" the default value); "=" the
// variable that a read fills; E write, L delete (the later of the two wins;
// without either the command reads); T the data to write; W the type to write
// (1 a 32-bit number, 2 binary data, any other number keeps the choice; a text
// unless told). Failed reads give "", failed writes and deletes stay silent.
//
// A delete whose key path is empty once its separators are taken off ("HCU\",
// "\", "/") reports "Es wurde kein Schlüssel zum Löschen angegeben!" and deletes
// nothing: a script never deletes a whole root.
namespace qz {

class clScriptLine;

// Returns 0.
int RegistryCmd(clScriptLine& line);

}  // namespace qz
