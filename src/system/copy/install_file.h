#pragma once
// The version-checked installation of one file, in place of the classic
// VerInstallFile: a compressed setup file ("x.dl_") is expanded, any other file
// copied, into a temporary file beside the target, which then takes the target
// name, so a failed installation leaves the target as it was. A source whose
// fixed version record says it is older than the target's leaves the target in
// place and counts as installed; versions that differ otherwise, or files
// without a version record, install.
//
// The boxes: a missing source "Fehler aufgetreten beim Kopieren.  Kann Datei
// nicht finden: "<path>"" (title "Kopieren"), a corrupt or truncated source or a
// target that cannot be written "<name> konnte nicht installiert werden.".
#include <string>

namespace qz {

// Script paths: the folders end with a separator. True when installed.
bool InstallFileChecked(const std::string& sourceFolder, const std::string& targetFolder,
                        const std::string& sourceName, const std::string& targetName);

}  // namespace qz
