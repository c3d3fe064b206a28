#pragma once
// Choosing the current printer: the print dialog (with printer set-up) and the
// choice of an installed printer by its name. The system service offers both to
// the commands and categories below this layer.
#include <cstdint>
#include <string>

namespace qz {

// The print-dialog flag that makes the dialog's printer the current one.
inline constexpr int32_t kPrinterSetup = 64;

// The print dialog on the current printer; true when confirmed. With the set-up
// flag the printer chosen becomes the current printer. False without a printer.
bool PrinterDialog(int32_t& flags);

// Makes the first installed printer whose name, cut to 31 characters, equals the
// given one cut the same way (without regard to case) the current printer; a
// print job under way on the old one is abandoned. No such printer: nothing
// changes.
void SelectPrinter(const std::string& deviceName);

// Fills System().PrinterDialog and System().SelectPrinter.
void RegisterPrinterChoice();

}  // namespace qz
