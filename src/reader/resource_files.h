#pragma once
// The resource files of a stand-alone program: the files its script needs
// (pictures, sounds, libraries, plug-ins, extension scripts), carried behind the
// script's text part. ExtractResourceFiles copies each into a new file of the
// private temp folder and records it; GetResourcePath maps a resource's name to
// that copy, so file names in the script find it; DeleteResourceFiles removes the
// copies at the program end in two phases: those without a keep mark when the
// program stops, the rest (DLL plug-ins, the resources of extension scripts) at
// the very end, once nothing holds them. Extension scripts ("QZT_...") are handed
// to the extension manager as soon as they are extracted.
//
// The resource block follows the text part (after the record and its CR LF when
// the script uses the strong-encryption block). For each ":" header line, in
// order: the byte count N (32-bit little endian), then N bytes; nothing between
// the entries; the picture catalog may follow the last one.
//
// A name never becomes a path (resource_names.h): every copy lands in the private
// temp folder, and only such copies are ever deleted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "reader/script_file.h"

namespace qz {

struct ResourceFileEntry {
  std::string OrigName;  // the name as announced; "" once deleted
  std::string TempPath;  // the copy's native path; "" once deleted or never extracted
  int16_t Keep = 0;      // 0: deleted when the program stops; else only at its very end
};

struct ResourceFilesState {
  // Indexed from 1; entry 0 is never used. Deleted entries keep their slots.
  std::vector<ResourceFileEntry> gResourceFiles{ResourceFileEntry{}};
};

inline ResourceFilesState& ResourceFiles() { return CurrentState<ResourceFilesState>(); }

// Extracts the resources that Files announces from FileNumber, which stands right
// after the text part, into the private temp folder. KeepMark: the keep mark of
// the load (0 for the main script and external scripts, -1 for extension scripts);
// a ".QZD" copy always gets -1. A failing step shows "Die Ressourcedatei ...
// konnte nicht installiert werden" (Abort, Retry, Ignore): Abort ends the program
// (QuitProgram -1) with a non-zero exit code, Retry runs the step again, Ignore
// closes the file and ends the extraction. A count or a byte count that does not
// fit the data left (the file, without the trailer of a carrier) is such a
// failure: that resource is not installed. A block that ends between two entries
// ends the extraction; the rest stay unextracted. Afterwards the file stands
// after the last entry.
void ExtractResourceFiles(const std::string& FileName, std::vector<std::string>& Files,
                          ScriptFile& FileNumber, int16_t KeepMark);

// The copy of the first resource named ResourceName (any case); the name itself
// when there is none.
std::string GetResourcePath(const std::string& ResourceName);

// DeleteAll -1: deletes every copy; otherwise those whose Keep is 0. A deleted
// entry is forgotten even when its file could not be removed.
void DeleteResourceFiles(int16_t DeleteAll);

}  // namespace qz
