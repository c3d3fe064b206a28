#include "pictures/printing/printer_surface.h"

#include <QPageLayout>
#include <QPrinter>
#include <cstdio>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr double kMmPerInch = 25.4;

QRectF PrintableMm(const QPrinter& printer) {
  return printer.pageLayout().paintRect(QPageLayout::Millimeter);
}

}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer, PrintJobHooks hooks)
    : printer_(printer), hooks_(std::move(hooks)), font_(QStringLiteral("Arial"), 10) {}

PrinterSurface::~PrinterSurface() { EndDoc(); }

double PrinterSurface::ScaleWidth() const { return PrintableMm(printer_).width(); }
double PrinterSurface::ScaleHeight() const { return PrintableMm(printer_).height(); }

float PrinterSurface::PixelsPerMmX() const {
  return static_cast<float>(printer_.resolution() / kMmPerInch);
}
float PrinterSurface::PixelsPerMmY() const { return PixelsPerMmX(); }

const QPaintDevice* PrinterSurface::MetricsDevice() const { return &printer_; }

std::optional<int> PrinterSurface::PageBottomPx() const {
  return ToDrawPx(static_cast<float>(ScaleHeight()), PixelsPerMmY());
}

QPointF PrinterSurface::UnprintableOffset() const {
  const QPageLayout layout = printer_.pageLayout();
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  return paint.topLeft();
}

bool PrinterSurface::SetScaleMode(int32_t mode) {
  if (mode < scale::kUser || mode > scale::kCentimeters) return false;
  scaleMode_ = mode;
  return true;
}

void PrinterSurface::OpenJob() {
  if (painter_.isActive()) return;
  printer_.setDocName(AnsiToQString(documentName_));
  try {
    if (hooks_.naming) hooks_.naming(printer_);
    if (!painter_.begin(&printer_)) {
      const QString where =
          printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
      throw PrintJobFault(err::kPrinterError, "print job not written: " + where.toStdString() +
                                                  ": the printer refused it");
    }
  } catch (const PrintJobFault& fault) {
    // A report of a hundred lines meets the same fault a hundred times.
    if (fault.Reason() != saidReason_) {
      std::fprintf(stderr, "quazor: %s\n", fault.Reason().c_str());
      saidReason_ = fault.Reason();
    }
    throw;
  }
  saidReason_.clear();
  if (hooks_.opened) hooks_.opened();
  page_ = 1;
}

void PrinterSurface::Paint(const std::function<void(QPainter&)>& draw) {
  OpenJob();
  painter_.save();
  draw(painter_);
  painter_.restore();
}

void PrinterSurface::NewPage() {
  OpenJob();
  if (printer_.newPage()) ++page_;
  SetCurrent(0, 0);
}

void PrinterSurface::EndDoc() {
  if (painter_.isActive()) painter_.end();
  SetCurrent(0, 0);
}

void PrinterSurface::KillDoc() {
  if (!painter_.isActive()) return;
  printer_.abort();
  painter_.end();
  SetCurrent(0, 0);
}

}  // namespace qz
