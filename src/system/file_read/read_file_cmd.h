#pragma once
// The file-read command (47): reads from a file into a script variable (option
// "="): line Z, E lines from line Z joined by CR LF, the first line that matches
// the pattern T (from line Z on when Z is given; SUCHZEILE gets its number), L
// bytes from byte position O (to the end without L), or, with N, the next line
// after the previous read of the same file, so that repeated N reads walk the
// file to its end, where DATEI.ENDE becomes true. The file is found as any file a
// script names (the current folder, the script's folder, ...); lines end at CR LF,
// LF or CR. A line search reads at most 1,000,000 lines.
//
// The file stays open between N reads only; any other read, a read of another
// file, the end of the file or the start of a run closes it. The position after
// the previous read survives until another file is read, so N goes on after
// whatever the previous read of that file consumed. While the file is open, an N
// read of the same name takes it as found before when it still stands as the last
// read left it, so walking a file costs no search per line; a file changed in the
// meantime is found and read from the position anew. The open file is looked at
// again whenever a command that may change files ran since the last look, and
// otherwise at most about every half millisecond, so a walk costs no system call
// per line either; a change by another program shows within that time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace qz {

class clScriptLine;
class LineReader;

// What an N read that kept its file open found it as: the name the script gave,
// where relative names were looked up (the script file, the current folder), and
// the file as it stood after the read (size, times). The next N read of the same
// name that finds the open file as it stood reads on without finding it again;
// any difference and the file is found, opened and read from its position anew.
struct OpenFileKey {
  std::string name;
  std::string scriptFile;
  uint64_t folderStamp = 0;
  int64_t size = -1;     // -1: matches nothing
  int64_t modified = 0;  // nanoseconds
  int64_t changed = 0;   // nanoseconds
  // When the open file was last seen so (steady clock, nanoseconds), and the file
  // change stamp then: a look stands for changes from outside for a short while,
  // and for the program's own until the stamp moves.
  int64_t lookedAt = 0;
  uint64_t stampAtLook = 0;
};

struct ReadFileState {
  ReadFileState();
  ~ReadFileState();
  std::string gReadFilePath;                // the file read last
  int64_t gReadFilePos = 1;                 // 1-based byte position after the last read of it
  std::unique_ptr<LineReader> gReadFileNo;  // open between N reads only
  bool gReadFileEof = false;                // DATEI.ENDE: the last read reached the end
  int32_t gReadFileLine = 0;                // the line number the last line search reached
  OpenFileKey openFile;                     // valid while gReadFileNo is open

  // The state of a new run: no file, nothing open.
  void Reset();
};

inline ReadFileState& FileReadState() { return CurrentState<ReadFileState>(); }

// Command 47. Returns 0, 53 when the file does not exist, 62 when the byte
// position lies beyond the end of the file (the variable then gets ""). Any other
// failure to read gives the variable what was read so far and returns 0.
int ReadFileCmd(clScriptLine& line);

// Makes ReadFileCmd the file read of the system service; every run starts with
// no file read and SUCHZEILE 0.
void InstallReadFileService();

}  // namespace qz
