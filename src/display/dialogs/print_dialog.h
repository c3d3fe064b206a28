#pragma once
// The print dialog of the dialog service; automated runs answer it from the
// answers file with a printer name and log it:
//   PrintDialog  TAB Drucken TAB printer name TAB answer
#include <QString>
#include <optional>
#include <string>

class QPrinter;

namespace qz {

// A printer of the program's own that writes each job into a file: it offers
// nothing to choose, so the dialog names it and the file its job becomes.
struct FilePrinter {
  std::string name;  // Windows-1252
  QString jobFile;
};

// The print dialog on a printer; the settings the user confirms (printer,
// copies, page layout) go into it. The chosen printer's name when confirmed (an
// automated answer names it and leaves the printer as it is); nothing when
// cancelled.
std::optional<std::string> PrintDialog(QPrinter& printer,
                                       const std::optional<FilePrinter>& filePrinter);

}  // namespace qz
