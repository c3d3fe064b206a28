// Printing 1,000 lines on 20 pages into the PDF file printer, one printing
// command line each and a new page every 50 lines, the job sent at the end
// (target: under 1 s). Beside it the same lines painted straight onto a
// QPrinter: the floor the command's own work adds to. And one printing command
// with a text of 1,000 or 10,000 short lines, which goes on over as many pages
// as it needs (about 60 lines a page at 11 pt), without a block width and with
// one of 170 mm: its time grows with the lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/run/install_interpreter_hooks.h"
#include "media/text_output/text_output_cmd.h"
#include "model/script/script_line.h"
#include "pictures/printing/current_printer.h"
#include "platform/runtime.h"
#include "support/offscreen_main.h"

namespace {

constexpr int kLinesPerPage = 50;

std::vector<qz::clScriptLine> PrintLines(int64_t count) {
  std::vector<qz::clScriptLine> lines(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    std::string line = "36\t0\t\t Zeile " + std::to_string(i) +
                       " mit etwas Text, wie ihn ein Brief enth\xE4lt\tX20\tY" +
                       std::to_string(10 + i % kLinesPerPage * 5);
    if (i % kLinesPerPage == kLinesPerPage - 1) line += i + 1 == count ? "\tE" : "\tL";
    lines[static_cast<size_t>(i)].Serialized(line);
  }
  return lines;
}

// A run time whose only printer writes PDF files into a private folder.
class PdfPrinterRun {
 public:
  PdfPrinterRun() {
    qputenv("QUAZOR_PRINT_PDF", folder_.path().toLocal8Bit());
    qz::InstallInterpreterHooks();
  }
  ~PdfPrinterRun() {
    qz::SetPrinterOutputFile({});
    qunsetenv("QUAZOR_PRINT_PDF");
  }
  PdfPrinterRun(const PdfPrinterRun&) = delete;
  PdfPrinterRun& operator=(const PdfPrinterRun&) = delete;

 private:
  QTemporaryDir folder_;
  qz::Runtime runtime_;
  qz::ScopedRuntime use_{runtime_};
};

void PrintLinesToPdf(benchmark::State& state) {
  const PdfPrinterRun printer;
  std::vector<qz::clScriptLine> lines = PrintLines(state.range(0));
  for (auto _ : state) {
    for (qz::clScriptLine& line : lines) qz::PrintCmd(line);
  }
}
BENCHMARK(PrintLinesToPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

void PrintLongTextToPdf(benchmark::State& state) {
  const PdfPrinterRun printer;
  std::string text;
  for (int64_t i = 1; i <= state.range(0); ++i) {
    if (i > 1) text += "\xB6";  // the pilcrow: a line end
    text += "Zeile " + std::to_string(i);
  }
  qz::clScriptLine line;
  const std::string width = state.range(1) > 0 ? "\tI" + std::to_string(state.range(1)) : "";
  line.Serialized("36\t0\t\t " + text + "\tX20\tY20\tS11\tE" + width);
  for (auto _ : state) qz::PrintCmd(line);
}
BENCHMARK(PrintLongTextToPdf)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 170})
    ->Args({10000, 170})
    ->Unit(benchmark::kMillisecond);

void PaintLinesOnQPrinter(benchmark::State& state) {
  QTemporaryDir folder;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("floor.pdf"));
    QPainter painter(&printer);
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    for (int i = 0; i < count; ++i) {
      if (i > 0 && i % kLinesPerPage == 0) printer.newPage();
      const double dotsPerMm = printer.resolution() / 25.4;
      painter.drawText(QPointF(20 * dotsPerMm, (10 + i % kLinesPerPage * 5) * dotsPerMm),
                       QStringLiteral("Zeile %1 mit etwas Text, wie ihn ein Brief enthält").arg(i));
    }
  }
}
BENCHMARK(PaintLinesOnQPrinter)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunOffscreen<QApplication>(argc, argv); }
