#include "pictures/printing/current_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <cstring>
#include <memory>

#include "pictures/printing/printer_surface.h"
#include "platform/fault.h"
#include "platform/runtime.h"
#include "platform/system_error.h"
#include "platform/text/text.h"

namespace qz {
namespace {

constexpr double kPdfMarginMm = 4;

struct PrinterState {
  // The printer outlives its surface: members go last created, first destroyed.
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<PrinterSurface> surface;
  QString outputFile;
  int nextPdfNumber = 1;
  int namedPdfNumber = 1;  // the number of the file the job opening now becomes
};

PrinterState& State() { return CurrentState<PrinterState>(); }

QString PdfFolder() { return qEnvironmentVariable("QUAZOR_PRINT_PDF"); }

// The first "<n>.pdf" of the folder from that number on that does not exist
// yet; the number is moved to it.
QString FreePdfFile(int& number) {
  const QDir folder(PdfFolder());
  QString file = folder.filePath(QString::number(number) + QStringLiteral(".pdf"));
  while (QFileInfo::exists(file)) {
    file = folder.filePath(QString::number(++number) + QStringLiteral(".pdf"));
  }
  return file;
}

// Raises the fault that says why a job's file cannot be made in the folder:
// missing, no folder, or not ours to write.
void CheckPdfFolder(const QString& file) {
  const std::string folder = QFile::encodeName(QFileInfo(file).absolutePath()).toStdString();
  struct stat info {};
  int error = 0;
  if (::stat(folder.c_str(), &info) != 0) {
    error = errno;
  } else if (!S_ISDIR(info.st_mode)) {
    error = ENOTDIR;
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = errno;
  }
  if (error == 0) return;
  throw PrintJobFault(ErrnoToError(error),
                      "print job not written: " + file.toStdString() + ": " + ErrnoText(error));
}

// Names the file a job that opens now becomes. The number is taken only once the
// job is open, so a job that cannot be written leaves it to the next.
void NamePdfJob(PrinterState& state, QPrinter& printer) {
  int number = state.nextPdfNumber;
  const QString file = FreePdfFile(number);
  CheckPdfFolder(file);
  printer.setOutputFileName(file);
  state.namedPdfNumber = number;
}

void MakePdfPrinter(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                         QPageLayout::Millimeter);
}

}  // namespace

bool PrintsToPdfFolder() { return State().outputFile.isEmpty() && !PdfFolder().isEmpty(); }

QPrinter* CurrentPrinter() {
  PrinterState& state = State();
  if (!state.printer) {
    const bool pdfFolder = PrintsToPdfFolder();
    if (state.outputFile.isEmpty() && !pdfFolder && QPrinterInfo::defaultPrinter().isNull()) {
      return nullptr;
    }
    state.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (pdfFolder) {
      MakePdfPrinter(*state.printer);
    } else if (!state.outputFile.isEmpty()) {
      state.printer->setOutputFormat(QPrinter::PdfFormat);
      state.printer->setOutputFileName(state.outputFile);
    }
  }
  return state.printer.get();
}

PrinterSurface* CurrentPrinterSurface() {
  PrinterState& state = State();
  QPrinter* printer = CurrentPrinter();
  if (!printer) return nullptr;
  if (!state.surface) {
    PrintJobHooks hooks;
    if (PrintsToPdfFolder()) {
      hooks.naming = [&state](QPrinter& p) { NamePdfJob(state, p); };
      hooks.opened = [&state] { state.nextPdfNumber = state.namedPdfNumber + 1; };
    }
    state.surface = std::make_unique<PrinterSurface>(*printer, std::move(hooks));
  }
  return state.surface.get();
}

QString PdfJobFile() {
  PrinterState& state = State();
  if (!PrintsToPdfFolder()) return {};
  if (state.printer && state.printer->printerState() == QPrinter::Active) {
    return state.printer->outputFileName();
  }
  int number = state.nextPdfNumber;
  return FreePdfFile(number);
}

std::vector<std::string> InstalledPrinterNames() {
  if (PrintsToPdfFolder()) return {"PDF"};
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    names.push_back(QStringToAnsi(name));
  }
  return names;
}

std::string CurrentPrinterName() {
  QPrinter* printer = CurrentPrinter();
  if (!printer) return {};
  if (PrintsToPdfFolder()) return "PDF";
  return QStringToAnsi(printer->printerName());
}

void SetPrinterOutputFile(const QString& pdfFile) {
  PrinterState& state = State();
  state.surface.reset();
  state.outputFile = pdfFile;
  state.printer.reset();
}

void EndCurrentPrintJob() {
  if (PrinterSurface* surface = State().surface.get()) surface->EndDoc();
}

}  // namespace qz
