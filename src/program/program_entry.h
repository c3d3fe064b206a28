#pragma once
// Main, the program's entry: it prepares the run time, finds the script and
// starts the main run. The script is the one appended to a carrier file (the
// program's own file, or the companion "<program name>.SCR" beside it), which
// makes the program a stand-alone program; otherwise the one the command line
// names, with the entry's options taken out first. Start-up failures (no script
// named, a ".QZ3" script, a script that cannot be loaded, a start label "/G" the
// script does not hold, a carrier whose trailer does not fit it) end the process
// at once with a non-zero exit status.
//
// The trailer of a carrier: its last 7 bytes are the 1-based byte position of the
// script's text part (32-bit little endian) and the marker "QZ4" (any case). In a
// signed program file the trailer stands before the signature, whose offset the
// file holds at byte 328 (or else 352), followed by at most 10 NUL bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace qz {

struct EntryState {
  // Paths of the DLL plug-ins a stand-alone program ships; entry 0 stays empty.
  std::vector<std::string> gShippedDllPlugins{std::string()};
  int16_t gMenuIdBase = 0;  // "/M" sets it to 1
};

EntryState& Entry();

// The exit status of a start that found no script it could run.
inline constexpr int kStartFailed = 1;
// The title of the entry's boxes.
inline constexpr const char* kEntryTitle = "Quazor 4.0-Laufzeitumgebung";

// Reads the raw command line from RawCommandLine(). Returns when the main run
// returned without ending the program (the script now lives on events).
void Main();

// After Main: while something can still run the script (Lifecycle().resumeSources:
// a pending wait, a running script timer, a visible script window, ...), Qt's
// event loop runs and the program lives on its events until a routine ends it.
// When nothing can, now or later while no routine runs, the program ends rather
// than wait forever.
void LiveOnEvents();

// Registers the DLL plug-ins that a stand-alone program shipped.
void RegisterShippedPlugins();

// The start position of the script appended to a carrier file (native path);
// nothing when the file has no sound trailer (too short, no marker, a position
// that does not lie inside the file before the trailer).
std::optional<int32_t> ReadTrailer(const std::string& carrierPath);

}  // namespace qz
