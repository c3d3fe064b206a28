#include "media/text_output/text_line.h"

#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <optional>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "media/text_output/text_block.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "model/script/script_state.h"
#include "model/variables/var_context.h"
#include "pictures/drawing/rotated_text.h"
#include "pictures/picture.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_choice.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/system_service.h"

namespace qz {
namespace {

// Font sizes a surface accepts, in points.
constexpr double kLargestFontSize = 2048;
constexpr size_t kLongestFontName = 31;

// Runs one step of the walk; a fault it raises only skips that step, except a
// print job that cannot be opened: that ends the whole line.
template <class Step>
void SkippedOnFault(Step&& step) {
  std::optional<PrintJobFault> jobFault;
  Guarded([&] {
    try {
      step();
    } catch (const PrintJobFault& fault) {
      jobFault = fault;
    }
  });
  Run().gError.Clear();
  if (jobFault) throw *jobFault;
}

template <class Change>
void ChangeFont(DrawSurface& surface, Change change) {
  QFont font = surface.Font();
  change(font);
  surface.SetFont(font);
}

float TextLength(const TextLine& state, const std::string& value, bool vertical) {
  return ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kMillimeters,
                      vertical, state.printer);
}

void SetTextSize(DrawSurface& surface, const std::string& value) {
  const double size = CalcExpr(value);
  if (!(size > 0 && size <= kLargestFontSize)) return;
  ChangeFont(surface, [size](QFont& font) { font.setPointSizeF(size); });
}

void SetTextFace(DrawSurface& surface, const std::string& value) {
  if (value.empty() || value.size() > kLongestFontName) return;
  ChangeFont(surface, [&](QFont& font) { font.setFamily(AnsiToQString(value)); });
}

// The printer-setup dialog; false when cancelled.
bool AskPrinterSetup() {
  int32_t flags = kPrinterSetup;
  const bool confirmed = System().PrinterDialog(flags);
  CurrentScript().Variables->SetVar("DruckerauswahlAbbruch", confirmed ? "0" : "1", true);
  return confirmed;
}

void Centre(TextLine& state, DrawSurface& surface) {
  const double width = state.centreByBlock && state.block != 0 ? state.block
                                                               : surface.TextWidth(state.text);
  surface.SetCurrent(static_cast<float>((surface.ScaleWidth() - width) / 2),
                     static_cast<float>((surface.ScaleHeight() - surface.TextHeight(state.text)) / 2));
}

void SetX(TextLine& state, DrawSurface& surface, const std::string& value) {
  float x = TextLength(state, value, false);
  if (x < 0) x += static_cast<float>(surface.ScaleWidth());
  surface.SetCurrent(x, surface.CurrentY());
  state.xGiven = true;
}

void SetY(TextLine& state, DrawSurface& surface, const std::string& value) {
  float y = TextLength(state, value, true);
  if (y < 0) y += static_cast<float>(surface.ScaleHeight());
  surface.SetCurrent(surface.CurrentX(), y);
  state.yGiven = true;
}

// One option; false when the line ends here.
bool TextOption(TextLine& state, DrawSurface& surface, char key, const std::string& value) {
  switch (key) {
    case 'A':
      return AskPrinterSetup();
    case 'X':
      SetX(state, surface, value);
      break;
    case 'Y':
      SetY(state, surface, value);
      break;
    case 'P':
      state.offset = true;
      break;
    case 'C':
      surface.SetForeColor(ParseColor(value, false));
      break;
    case 'L':
      if (state.printer) {
        state.page = TextLine::Page::kNew;
      } else {
        surface.Cls();
      }
      break;
    case 'E':
      state.page = TextLine::Page::kEnd;
      break;
    case 'F':
      ChangeFont(surface, [](QFont& font) { font.setBold(true); });
      break;
    case 'U':
      ChangeFont(surface, [](QFont& font) { font.setUnderline(true); });
      break;
    case 'K':
      ChangeFont(surface, [](QFont& font) { font.setItalic(true); });
      break;
    case 'S':
      SetTextSize(surface, value);
      break;
    case 'N':
      SetTextFace(surface, value);
      break;
    case 'Z':
      Centre(state, surface);
      break;
    case 'W':
      state.angle = AngleOf(value);
      break;
    case 'R':
      if (state.angle == 0) state.text += "\r\n";
      break;
    case 'B':
      state.format = kFormatRight;
      break;
    case 'T':
      state.format = kFormatCentre;
      break;
    case 'I':
      state.block = TextLength(state, value, false);
      break;
    case 'M':
      state.mask = true;
      break;
    default:
      break;
  }
  return true;
}

void CorrectByMargin(const TextLine& state, DrawSurface& surface) {
  if (!state.offset) return;
  PrinterSurface* printer = CurrentPrinterSurface();
  if (!printer) return;
  const QPointF margin = printer->UnprintableOffset();
  float x = surface.CurrentX();
  float y = surface.CurrentY();
  if (state.xGiven) x -= static_cast<float>(margin.x());
  if (state.yGiven) y -= static_cast<float>(margin.y());
  surface.SetCurrent(x, y);
}

void Align(const TextLine& state, DrawSurface& surface) {
  if (state.block != 0 || state.format == kFormatLeft) return;
  const float w = static_cast<float>(surface.TextWidth(state.text));
  const float room = static_cast<float>(surface.ScaleWidth()) - w;
  float x = surface.CurrentX();
  if (state.format == kFormatRight) {
    x = state.xGiven ? x - w : room;
  } else {
    x = state.xGiven ? x - w / 2 : room / 2;
  }
  surface.SetCurrent(x, surface.CurrentY());
}

// The outline of a text as a clip: letters with holes keep them.
QRegion RegionOf(const QPainterPath& path) {
  QRegion region;
  for (const QPolygonF& polygon : path.toFillPolygons()) {
    region ^= QRegion(polygon.toPolygon(), Qt::OddEvenFill);
  }
  return region;
}

QPainterPath RotatedOutline(const TextLine& state, DrawSurface& surface) {
  QFont font = surface.Font();
  const QFontMetricsF metrics(font, surface.MetricsDevice());
  QPainterPath path;
  path.addText(QPointF(0, metrics.ascent()), font, AnsiToQString(state.text));
  QTransform turn;
  turn.translate(ToDrawPx(surface.CurrentX(), surface.PixelsPerMmX()),
                 ToDrawPx(surface.CurrentY(), surface.PixelsPerMmY()));
  turn.rotate(state.angle);
  return turn.map(path);
}

void DrawRotated(const TextLine& state, DrawSurface& surface) {
  const QFont font = surface.Font();
  SetLogFont(QStringToAnsi(font.family()), font.bold() ? 1 : 0, font.italic() ? 1 : 0,
             font.underline() ? 1 : 0);
  const QColor colour = QColor::fromRgb(ColorToPixel(surface.ForeColor()));
  surface.Plain([&](QPainter& painter) {
    painter.setPen(colour);
    TextOutRotated(painter, state.text, surface.CurrentX(), surface.CurrentY(),
                   static_cast<int16_t>(-state.angle), static_cast<float>(font.pointSizeF()),
                   state.printer ? 1 : 0);
  });
  surface.Refresh();
}

// The text becomes the surface's clip instead of being drawn; the drawing
// position moves as if it had been written.
void MakeMask(const TextLine& state, DrawSurface& surface, int format) {
  QPainterPath outline;
  if (state.angle != 0) {
    outline = RotatedOutline(state, surface);
  } else {
    DrawTextBlock(surface, state.text, state.block, format, &outline);
  }
  surface.SetTextMask(RegionOf(outline));
}

void Output(const TextLine& state, DrawSurface& surface) {
  if (state.printer) {
    const float x = surface.CurrentX();
    const float y = surface.CurrentY();
    PrinterPrint(" ", true);
    surface.SetCurrent(x, y);
  }
  const int format = state.format;
  if (state.mask) {
    MakeMask(state, surface, format);
    return;
  }
  if (state.angle != 0) {
    DrawRotated(state, surface);
  } else {
    DrawTextBlock(surface, state.text, state.block, format);
    surface.Refresh();
  }
  // A text written without M ends the mask of its own surface.
  surface.SetTextMask(std::nullopt);
}

}  // namespace

int AngleOf(const std::string& value) {
  const double number = StrToNumber(value);
  if (!(std::fabs(number) < 1e9)) return 0;
  return static_cast<int>(std::nearbyint(number));
}

void PlainStyle(DrawSurface& surface) {
  surface.SetForeColor(0);
  ChangeFont(surface, [](QFont& font) {
    font.setBold(false);
    font.setUnderline(false);
    font.setItalic(false);
  });
}

bool WalkTextOptions(TextLine& state, const clScriptLine& line) {
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.size() != 1 || name == " " || name == "D" || name == "Q" || name == "O") continue;
    bool goOn = true;
    SkippedOnFault([&] {
      if (DrawSurface* surface = state.Surface()) goOn = TextOption(state, *surface, name[0], value);
    });
    if (!goOn) return false;
  }
  return true;
}

void WriteTextLine(TextLine& state) {
  SkippedOnFault([&] {
    DrawSurface* surface = state.Surface();
    if (!surface) return;
    CorrectByMargin(state, *surface);
    Align(state, *surface);
    // An empty text writes nothing and leaves any mask as it is.
    if (!state.text.empty()) Output(state, *surface);
  });
}

void PageAction(const TextLine& state) {
  if (!state.printer || state.page == TextLine::Page::kNone) return;
  PrinterSurface* printer = CurrentPrinterSurface();
  if (!printer) return;
  if (state.page == TextLine::Page::kNew) {
    printer->NewPage();
  } else {
    printer->EndDoc();
  }
}

}  // namespace qz
