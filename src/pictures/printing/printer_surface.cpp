#include "pictures/printing/printer_surface.h"

#include <QPageLayout>
#include <QPrinter>

#include "platform/text/text.h"

namespace qz {
namespace {

constexpr double kMmPerInch = 25.4;

QRectF PrintableMm(const QPrinter& printer) {
  return printer.pageLayout().paintRect(QPageLayout::Millimeter);
}

}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer, std::function<void(QPrinter&)> opened)
    : printer_(printer), opened_(std::move(opened)), font_(QStringLiteral("Arial"), 10) {}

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

bool PrinterSurface::OpenJob() {
  if (painter_.isActive()) return true;
  printer_.setDocName(AnsiToQString(documentName_));
  if (opened_) opened_(printer_);
  if (!painter_.begin(&printer_)) return false;
  page_ = 1;
  return true;
}

void PrinterSurface::Paint(const std::function<void(QPainter&)>& draw) {
  if (!OpenJob()) return;
  painter_.save();
  draw(painter_);
  painter_.restore();
}

void PrinterSurface::NewPage() {
  if (!OpenJob()) return;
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
