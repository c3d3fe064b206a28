#pragma once
// The printer as a drawing surface: the same members as windows and picture
// boxes, over the current QPrinter. Positions are millimetres from the top-left
// corner of the printable area. The print job opens on the first output under
// the document name set last, stays open across pages and is sent by EndDoc (at
// the latest when the program ends); nothing drawn is lost.
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <functional>
#include <optional>
#include <string>

#include "core/expressions/units.h"
#include "pictures/drawing/draw_surface.h"
#include "platform/fault.h"

class QPrinter;

namespace qz {

// A print job that cannot be opened: the fault ends the line that prints, and
// `Reason` is what the program says about it on stderr (UTF-8, one line).
class PrintJobFault : public ScriptFault {
 public:
  PrintJobFault(int number, std::string reason)
      : ScriptFault(number, ErrorDescription(number)), reason_(std::move(reason)) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// What the printer's owner does around the opening of a job: `naming` before it
// (the PDF printer names the job's file, and raises a PrintJobFault when the
// file cannot be written), `opened` once the job is open (the file counts).
struct PrintJobHooks {
  std::function<void(QPrinter&)> naming;
  std::function<void()> opened;
};

class PrinterSurface : public DrawSurface {
 public:
  PrinterSurface(QPrinter& printer, PrintJobHooks hooks);
  ~PrinterSurface() override;
  PrinterSurface(const PrinterSurface&) = delete;
  PrinterSurface& operator=(const PrinterSurface&) = delete;

  double ScaleWidth() const override;
  double ScaleHeight() const override;
  float PixelsPerMmX() const override;
  float PixelsPerMmY() const override;
  int32_t BackColor() const override { return 0xFFFFFF; }
  QFont Font() const override { return font_; }
  void SetFont(const QFont& font) override { font_ = font; }
  const QPaintDevice* MetricsDevice() const override;
  std::optional<int> PageBottomPx() const override;
  void NextPage() override { NewPage(); }
  QImage* Pixels(bool) override { return nullptr; }
  void Refresh() override {}

  // The name the next job carries (Windows-1252).
  void SetDocumentName(const std::string& ansiName) { documentName_ = ansiName; }
  bool JobOpen() const { return painter_.isActive(); }
  // The page of the open job (1 on the first), 0 without a job.
  int Page() const { return JobOpen() ? page_ : 0; }
  // Starts a new page (opening the job first when none is open). Drawing, a new
  // page and printing raise a PrintJobFault when the job cannot be opened; the
  // reason is said once on stderr until a job opens again.
  void NewPage();
  // Sends the open job; the drawing position goes to 0, 0.
  void EndDoc();
  // Abandons the open job without sending it.
  void KillDoc();
  // The unprintable margins on the left and at the top in millimetres.
  QPointF UnprintableOffset() const;
  QPrinter& Printer() { return printer_; }

  // The unit the printer names as its scale (1 twips, its default, to 7
  // centimetres; 0 a scale of the program's own). Positions and sizes stay
  // millimetres whatever it is, so a script that reads the print position never
  // gets a value in a unit it did not ask for.
  int32_t ScaleMode() const { return scaleMode_; }
  // False, and nothing changes, for a mode outside 0 to 7.
  bool SetScaleMode(int32_t mode);

 protected:
  void Paint(const std::function<void(QPainter&)>& draw) override;
  void ClearDrawing() override {}
  void MakeOpaque(const QRect&) override {}

 private:
  void OpenJob();

  QPrinter& printer_;
  PrintJobHooks hooks_;
  // The reason said last for a job that could not be opened.
  std::string saidReason_;
  QPainter painter_;
  QFont font_;
  std::string documentName_;
  int page_ = 0;
  int32_t scaleMode_ = scale::kTwips;
};

}  // namespace qz
