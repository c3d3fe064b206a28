#pragma once
// The copy engine behind command 12: copies (or moves) the files of one source
// folder that a pattern matches into a target folder, and with R the whole tree
// below it first. Before each file the script's label "KopierteDateiPrüfen" may
// look at KOPIEREN.QUELLDATEI and ZIELDATEI and answer with KOPIEREN.ABLEHNEN
// (skip the file) or ABBRECHEN (end the copying).
//
// Every copy goes through CopyFileSafely (copy/safe_copy.h): the target name
// holds the old file or the whole copy, never a part of it; a file copied onto
// itself is refused and reported, and a move deletes its source only after the
// copy is on the disk. The walk into subfolders (system/folders/folder_walk.h)
// enters a link to a folder as the folder it names, never one that leads back
// into the walk. Hidden entries (names beginning with ".", files and folders
// alike) are copied with H only; a target name, a file's own or one given with ®,
// is looked up exactly, so a file that has it in another case is another file.
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>

namespace qz {

struct CopyRequest {
  // Empty: each file keeps its name; "*.ext": the extension is replaced; any
  // other text: the one file's new name (refused for a pattern with wildcards).
  std::string targetName;
  std::optional<QDateTime> minimumDate;  // D: files modified before it stay
  int32_t attributeMask = 0;             // A 32 (archive files only), H 2 (hidden files too)
  bool skipExisting = false;             // S
  bool move = false;                     // M
  bool recursive = false;                // R
  bool showTarget = false;               // U: each target in the status line
  std::string exclusions;                // X: ";"-separated name patterns
};

// One source folder (a script path; "" the current folder) and its pattern (""
// all files). Source and target folder get a trailing separator. -1 when the
// folder was processed (failed files included), 0 when the copying was ended:
// ABBRECHEN, Abort in an error box, the mismatch of names, or a stop.
int16_t CopyFiles(std::string& sourceFolder, const std::string& pattern, std::string& targetFolder,
                  const CopyRequest& request);

}  // namespace qz
