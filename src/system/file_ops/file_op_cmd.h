#pragma once
// Command 16: for every file or folder that a path matches ("*" and "?" in its
// name; names beginning with "." are never touched) it deletes (L; P through
// the trash; Q asks once, "<path> wirklich löschen?", before a direct delete),
// gives the one match a new name (N; a name without a folder stays in the
// file's folder; an existing name is never replaced), or sets and clears
// attributes: R, H, S, A with "+" set read-only, hidden, system, archive and
// with any other value clear it; X, Y, Z, W set them. The attribute options
// count in their order, and clearing comes after setting.
//
// A path ending in "\" or ":" reports "Ungültiger Dateiname:"; a new name for
// several matches reports "Es können nicht mehrere Dateien den selben Namen
// bekommen" and changes nothing; a failing file is reported with its path
// (Abort ends the command and the run, Retry tries the file again, Ignore goes
// on) while the script shows errors, and passed over otherwise.
namespace qz {

class clScriptLine;

// Returns 0.
int FileOpCmd(clScriptLine& line);

}  // namespace qz
