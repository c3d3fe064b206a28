#pragma once
// The current printer of the program: the system's default printer until the
// program chooses another. Tests route it into a PDF file instead.
#include <QString>

class QPrinter;

namespace qz {

// The current printer; nullptr when the system has none and no file is set.
QPrinter* CurrentPrinter();

// Routes the current printer's output into a PDF file (empty: back to the
// system's default printer).
void SetPrinterOutputFile(const QString& pdfFile);

}  // namespace qz
