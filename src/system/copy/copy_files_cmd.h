#pragma once
// Command 12: copies or moves files. The main parameter is a ";" list of sources
// (folder and pattern; an item without a folder takes the folder of the item
// before it, the first the current folder; an item naming a folder means all its
// files), "®" the target folder, with a target name behind its last separator
// when the text holds a "." ("*.bak" replaces each file's extension). D copies
// only files modified on or after a date, A only files with the archive bit
// (clearing it at the source), H hidden files too, S skips existing targets, M
// moves, R copies the subfolders into like-named ones (empty folders too), U
// shows each target in the status window, X leaves out ";"-separated name
// patterns. T (the status text) and P (the percent bar) act where they stand.
namespace qz {

class clScriptLine;

// Returns 0.
int CopyFilesCmd(clScriptLine& line);

}  // namespace qz
