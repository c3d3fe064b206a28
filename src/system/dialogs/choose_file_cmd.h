#pragma once
// Command 24: the user chooses a file to open, a name to save under, several
// files or a folder, and a script variable receives the choice. Choosing nothing
// ends the program (a pending error 1 that the run loop acts on) unless the line
// asks for an empty answer instead.
#include <string>
#include <string_view>

namespace qz {

class clScriptLine;

int ChooseFileCmd(clScriptLine& line);

// The filter text of option E: "name|pattern|" for each item of the
// "\"-separated list ("name=pattern", or a bare pattern that is both);
// "Alle Dateien|*.*|" when the list holds no item.
std::string FileFilterText(std::string_view items);

// Fills the system service's folder browser.
void RegisterFileDialogs();

}  // namespace qz
