#include "pictures/printing/current_printer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/runtime.h"

namespace qz {
namespace {

struct PrinterState {
  std::unique_ptr<QPrinter> printer;
  QString outputFile;
};

PrinterState& State() { return Rt().Get<PrinterState>(); }

}  // namespace

QPrinter* CurrentPrinter() {
  PrinterState& state = State();
  if (!state.printer) {
    if (state.outputFile.isEmpty() && QPrinterInfo::defaultPrinter().isNull()) return nullptr;
    state.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!state.outputFile.isEmpty()) {
      state.printer->setOutputFormat(QPrinter::PdfFormat);
      state.printer->setOutputFileName(state.outputFile);
    }
  }
  return state.printer.get();
}

void SetPrinterOutputFile(const QString& pdfFile) {
  PrinterState& state = State();
  state.outputFile = pdfFile;
  state.printer.reset();
}

}  // namespace qz
