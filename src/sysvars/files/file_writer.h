#pragma once
// The writer of the DATEI category: DATEI.SUCHEABBRECHEN asks the file search
// under way to stop, whatever the value (also "0"); the search clears the request
// when it starts. DATEI.DATUM, DATUM.ERSTELLUNG and DATUM.ZUGRIFF <file or
// folder> set its last-write, creation or last-access time to the value read as a
// local date and time (Linux cannot set a creation time: that assignment changes
// nothing); a missing entry or a value that is no date changes nothing.
// DATEI.VERZEICHNISÜBERWACHUNG <folder> := label adds a folder watch (once; an
// empty folder is "*"); := "" disables the watches whose labels begin with the
// folder text, or every watch for "*". DATEI.EIGENSCHAFTENDIALOG <file> shows
// the properties dialog of the file or folder (the value is not used; a missing
// entry shows nothing). A parenthesised part of the property is ignored. Any
// other property changes nothing.
#include <string>

#include "core/writers/sysvar_name.h"

namespace qz {

void SetFileProps(const SysVarName& name, std::string& value, std::string& originalValue);

}  // namespace qz
