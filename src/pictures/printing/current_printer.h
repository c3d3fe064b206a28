#pragma once
// The current printer of the program: the system's default printer until the
// program chooses another. QUAZOR_PRINT_PDF=<folder> makes the program's only
// printer one named "PDF" whose every job becomes the next numbered file
// <n>.pdf in that folder (A4, 4 mm unprintable margin on every side); tests and
// users without a print system print there. Tests may also route the printer
// into one PDF file.
#include <QString>
#include <string>
#include <vector>

class QPrinter;

namespace qz {

class PrinterSurface;

// The current printer; nullptr when the system has none and no file is set.
QPrinter* CurrentPrinter();
// The current printer as a drawing surface; nullptr without a printer.
PrinterSurface* CurrentPrinterSurface();
// The device names of the installed printers (Windows-1252).
std::vector<std::string> InstalledPrinterNames();
// The device name of the current printer; empty without a printer.
std::string CurrentPrinterName();
// True while the PDF file printer stands for the print system.
bool PrintsToPdfFolder();
// The file the PDF file printer's job writes: the open job's, or the one the
// next job will become; empty for any other printer.
QString PdfJobFile();

// Routes the current printer's output into a PDF file (empty: back to the
// system's default printer).
void SetPrinterOutputFile(const QString& pdfFile);

// Sends the open print job of the current printer (the program's end).
void EndCurrentPrintJob();

}  // namespace qz
