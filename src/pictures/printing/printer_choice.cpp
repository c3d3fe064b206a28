#include "pictures/printing/printer_choice.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "core/run/lifecycle.h"
#include "display/dialogs/print_dialog.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

constexpr size_t kDeviceNameLength = 31;

std::string ComparedName(std::string_view name) {
  return UpperAnsi(name.substr(0, kDeviceNameLength));
}

}  // namespace

bool PrinterDialog(int32_t& flags) {
  QPrinter* printer = CurrentPrinter();
  if (!printer) return false;
  std::optional<FilePrinter> filePrinter;
  if (PrintsToPdfFolder()) filePrinter = FilePrinter{CurrentPrinterName(), PdfJobFile()};
  const std::optional<std::string> chosen = PrintDialog(*printer, filePrinter);
  if (!chosen) return false;
  if ((flags & kPrinterSetup) != 0 && *chosen != CurrentPrinterName()) {
    SelectPrinter(*chosen);
  }
  return true;
}

void SelectPrinter(const std::string& deviceName) {
  const std::string wanted = ComparedName(deviceName);
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    if (ComparedName(QStringToAnsi(info.printerName())) != wanted) continue;
    QPrinter* printer = CurrentPrinter();
    if (!printer) return;
    if (PrinterSurface* surface = CurrentPrinterSurface()) surface->KillDoc();
    if (printer->printerState() == QPrinter::Active) printer->abort();
    printer->setOutputFileName(QString());
    printer->setPrinterName(info.printerName());
    return;
  }
}

void RegisterPrinterChoice() {
  System().PrinterDialog = PrinterDialog;
  System().SelectPrinter = SelectPrinter;
  // A job still open when the program ends is sent, never lost.
  Lifecycle().onEndProgram.push_back(EndCurrentPrintJob);
}

}  // namespace qz
