#include "media/drawing_cmd/draw_cmd.h"

#include <QPointer>
#include <string>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_selection.h"
#include "media/drawing_cmd/draw_figures.h"
#include "media/drawing_cmd/draw_picture.h"
#include "media/drawing_cmd/surface_target.h"
#include "media/text_output/text_block.h"
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "pictures/printing/current_printer.h"
#include "pictures/printing/printer_surface.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {



// The printer becomes the surface: its position is taken and a blank printed,
// which opens the job under the script's title. Without a printer nothing is
// drawn.
void PreparePrinter(DrawState& state) {
  state.printer = true;
  state.target = {};
  PrinterSurface* printer = TitledPrinter();
  if (!printer) return;
  state.target = [] { return static_cast<DrawSurface*>(CurrentPrinterSurface()); };
  printer->SetScaleMode(scale::kMillimeters);
  state.pxX = printer->PixelsPerMmX();
  state.pxY = printer->PixelsPerMmY();
  printer->SetFillStyle(1);
  printer->SetDrawMode(kCopyPen);
  state.X = printer->CurrentX();
  state.Y = printer->CurrentY();
  PrinterPrint(" ", true);
}

void TakePrinterOffset(DrawState& state) {
  if (PrinterSurface* printer = CurrentPrinterSurface()) {
    const QPointF offset = printer->UnprintableOffset();
    state.offX = static_cast<float>(offset.x());
    state.offY = static_cast<float>(offset.y());
  }
}

// Chooses the surface that Q names; the window it names becomes current.
TargetResult ChooseTarget(DrawState& state, const std::string& target) {
  if (EqualsNoCase(target, "Drucker")) {
    PreparePrinter(state);
    return TargetResult::kFound;
  }
  return FindSurfaceTarget(target, "Zeichne", state.target);
}

void PrepareSurface(DrawState& state) {
  const UnitMetrics& units = Units();
  state.pxX = static_cast<float>(kTwipsPerMm / units.twipsPerPixelX);
  state.pxY = static_cast<float>(kTwipsPerMm / units.twipsPerPixelY);
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  state.pxX = surface->PixelsPerMmX();
  state.pxY = surface->PixelsPerMmY();
  surface->SetFillStyle(1);
  surface->SetDrawMode(kCopyPen);
  state.X = surface->CurrentX();
  state.Y = surface->CurrentY();
}

float ScriptLength(const std::string& value) {
  return ConvertUnits(static_cast<float>(CalcExpr(value)), scale::kUser, scale::kMillimeters);
}

double SurfaceWidth(const DrawState& state) {
  const DrawSurface* surface = state.Surface();
  return surface ? surface->ScaleWidth() : 0;
}

double SurfaceHeight(const DrawState& state) {
  const DrawSurface* surface = state.Surface();
  return surface ? surface->ScaleHeight() : 0;
}

// A negative position counts from the far edge while edge measuring is on.
void SetDrawPosition(DrawState& state, float& position, float value, double extent, float offset) {
  if (value < 0 && state.edges) value += static_cast<float>(extent);
  if (state.printer) value -= offset;
  position = value;
}

// A negative size leaves that much room to the far edge, except in a line that
// draws a polygon, where W and H are a corner.
void SetDrawSize(DrawState& state, float& size, float value, double extent, float position) {
  if (value < 0 && state.edges && !state.holdsPolygon) {
    value = static_cast<float>(extent) + value - position;
  }
  size = value;
}

template <class Set>
void SetSurfaceProperty(const DrawState& state, Set set) {
  if (DrawSurface* surface = state.Surface()) set(*surface);
}

void SetFill(DrawState& state, const std::string& value) {
  SetSurfaceProperty(state, [&](DrawSurface& surface) {
    surface.SetFillStyle(0);
    if (value.empty()) return;
    if (const std::optional<int32_t> style = RoundToInt32(CalcExpr(value))) {
      surface.SetFillStyle(*style);
    }
  });
}

void SetAngle(float& angle, std::string& text, const std::string& value) {
  text = value;
  angle = static_cast<float>(CalcExpr(value));
}

// An expression as the 32-bit float the state keeps (millimetres or degrees,
// not converted from the script's unit).
float FloatOf(const std::string& value) { return static_cast<float>(CalcExpr(value)); }

void SetPlacement(PictureState& picture, const std::string& value) {
  if (value.empty()) return;
  if (value[0] == 'T') picture.tile = true;
  if (value[0] == 'Z') picture.centre = true;
}

// What a step of the walk works with: the state, the line, the option's value.
struct WalkStep {
  DrawState& state;
  const clScriptLine& line;
  const std::string& value;
};

// A step of the walk; false when the command ends there.
using StepAction = bool (*)(WalkStep& step);

struct OptionStep {
  char name;
  StepAction action;
};

// Every option the walk knows, by its one-character name (exact case).
constexpr OptionStep kOptionSteps[] = {
    {'P', [](WalkStep& s) { return PreparePrinter(s.state), true; }},
    {'A', [](WalkStep& s) { return TakePrinterOffset(s.state), true; }},
    {'N', [](WalkStep& s) { return s.state.edges = false, true; }},
    {'/', [](WalkStep& s) { return s.state.endDocument = true; }},
    {'X',
     [](WalkStep& s) {
       SetDrawPosition(s.state, s.state.X, ScriptLength(s.value), SurfaceWidth(s.state),
                       s.state.offX);
       return true;
     }},
    {'Y',
     [](WalkStep& s) {
       SetDrawPosition(s.state, s.state.Y, ScriptLength(s.value), SurfaceHeight(s.state),
                       s.state.offY);
       return true;
     }},
    {'W',
     [](WalkStep& s) {
       SetDrawSize(s.state, s.state.W, ScriptLength(s.value), SurfaceWidth(s.state), s.state.X);
       return true;
     }},
    {'H',
     [](WalkStep& s) {
       SetDrawSize(s.state, s.state.H, ScriptLength(s.value), SurfaceHeight(s.state), s.state.Y);
       return true;
     }},
    {'C',
     [](WalkStep& s) { return s.state.C = ParseColor(s.value, false), s.state.cGiven = true; }},
    {'M', [](WalkStep& s) { return s.state.M = ParseColor(s.value, false), true; }},
    {'F', [](WalkStep& s) { return SetFill(s.state, s.value), true; }},
    {'D',
     [](WalkStep& s) {
       const double width = CalcExpr(s.value);
       SetSurfaceProperty(s.state, [&](DrawSurface& surface) { surface.SetDrawWidth(width); });
       return true;
     }},
    {'G',
     [](WalkStep& s) {
       const double style = StrToNumber(s.value);
       SetSurfaceProperty(s.state, [&](DrawSurface& surface) { surface.SetDrawStyle(style); });
       return true;
     }},
    {'7',
     [](WalkStep& s) {
       SetSurfaceProperty(s.state, [](DrawSurface& surface) { surface.SetDrawMode(kXorPen); });
       return true;
     }},
    {'1', [](WalkStep& s) { return SetAngle(s.state.A1, s.state.text1, s.value), true; }},
    {'2', [](WalkStep& s) { return SetAngle(s.state.A2, s.state.text2, s.value), true; }},
    {'4', [](WalkStep& s) { return s.state.chord = true; }},
    {'8', [](WalkStep& s) { return s.state.R8 = FloatOf(s.value), true; }},
    {'0', [](WalkStep& s) { return SetPlacement(s.state.picture, s.value), true; }},
    {'E', [](WalkStep& s) { return DrawEllipse(s.state), true; }},
    {'R', [](WalkStep& s) { return DrawRectangle(s.state, s.line); }},
    {'3', [](WalkStep& s) { return DrawEdgeOrGradient(s.state, s.value), true; }},
    {'L', [](WalkStep& s) { return DrawLineOrPoint(s.state), true; }},
    {'6', [](WalkStep& s) { return DrawPolygonOrFill(s.state), true; }},
    {'Z', [](WalkStep& s) { return ClearSurface(s.state), true; }},
    {'O', [](WalkStep& s) { return WriteText(s.state, s.value), true; }},
    {'I', [](WalkStep& s) { return s.state.picture.name = s.value, true; }},
    {'B', [](WalkStep& s) { return s.state.picture.draw = true; }},
    {'J', [](WalkStep& s) { return s.state.picture.J = FloatOf(s.value), true; }},
    {'K', [](WalkStep& s) { return s.state.picture.K = FloatOf(s.value), true; }},
    {'S', [](WalkStep& s) { return s.state.picture.S = FloatOf(s.value), true; }},
    {'T', [](WalkStep& s) { return s.state.picture.T = FloatOf(s.value), true; }},
    {'$', [](WalkStep& s) { return s.state.picture.flipVertical = true; }},
    {'%', [](WalkStep& s) { return s.state.picture.flipHorizontal = true; }},
    {'&', [](WalkStep& s) { return s.state.picture.keepProportions = true; }},
    {'U', [](WalkStep& s) { return s.state.picture.key = s.value, true; }},
    {'V', [](WalkStep& s) { return s.state.picture.V = FloatOf(s.value), true; }},
    {'9', [](WalkStep& s) { return s.state.picture.opacity = OpacityOf(CalcExpr(s.value)), true; }},
    {'5', [](WalkStep& s) { return s.state.picture.pictureObject = true; }},
};

// One option of the walk; names the walk does not know do nothing.
bool RunStep(DrawState& state, const clScriptLine& line, char name, const std::string& value) {
  for (const OptionStep& option : kOptionSteps) {
    if (option.name != name) continue;
    WalkStep step{state, line, value};
    return option.action(step);
  }
  return true;
}

void ResetSurface(DrawSurface* surface) {
  if (!surface) return;
  surface->SetTextMask(std::nullopt);
  surface->SetDrawWidth(1);
  surface->SetDrawStyle(0);
  surface->SetDrawMode(kCopyPen);
  surface->SetForeColor(0);
  surface->SetFillColor(0);
  surface->SetFillStyle(1);
}

// Takes the text mask off, puts pen and fill back to their defaults and with
// "/" sends the print job.
void EndStep(const DrawState& state) {
  ResetSurface(state.Surface());
  if (!state.endDocument) return;
  if (PrinterSurface* printer = CurrentPrinterSurface()) printer->EndDoc();
}

}  // namespace

int32_t DrawCmd(clScriptLine& line) {
  DrawState state;
  if (ChooseTarget(state, line.GetOption("Q", true)) == TargetResult::kEnd) return 0;
  PrepareSurface(state);
  state.holdsPolygon = line.OptionPresent("6");
  state.holdsThemedFrame = line.OptionPresent("0F");
  int32_t index = 0;
  std::string name;
  std::string value;
  while (line.GetNextOption(index, name, value, true)) {
    if (name.size() != 1) continue;
    bool goOn = true;
    Guarded([&] { goOn = RunStep(state, line, name[0], value); });
    if (!goOn) return 0;
  }
  Guarded([&] { DrawPictureStep(state); });
  EndStep(state);
  return 0;
}

}  // namespace qz
