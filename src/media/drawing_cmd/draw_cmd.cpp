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
#include "model/script/run_state.h"
#include "model/script/script_line.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

// The drawing command draws on windows and picture boxes; other elements have
// no surface and every step does nothing.
std::function<DrawSurface*()> SurfaceTarget(forms::Surface* surface) {
  QPointer<forms::Surface> held(surface);
  return [held]() -> DrawSurface* { return held.data(); };
}

std::function<DrawSurface*()> ElementTarget(const forms::Control& element) {
  if (element.Kind() != forms::ControlKind::kPicture) return {};
  return SurfaceTarget(element.GetSurface());
}

enum class TargetResult { kFound, kEnd };

// Chooses the surface that Q names; the window it names becomes current.
TargetResult ChooseTarget(DrawState& state, const std::string& target) {
  if (EqualsNoCase(target, "Drucker")) {
    // The printer draws nothing until the printing subsystem offers it as a
    // surface.
    state.printer = true;
    return TargetResult::kFound;
  }
  if (!target.empty() && !SelectView(target, false)) {
    ReportScriptError("Zielfenster '" + target + "' nicht gefunden!", "Zeichne");
    return TargetResult::kEnd;
  }
  F_View* view = CurrentScriptWindow();
  const size_t dot = target.find('.');
  if (dot == std::string::npos) {
    if (view) state.target = SurfaceTarget(view->Form().Widget());
    return TargetResult::kFound;
  }
  const forms::Control* element = FindElement(view, std::string_view(target).substr(dot + 1));
  if (!element) return TargetResult::kEnd;
  state.target = ElementTarget(*element);
  return TargetResult::kFound;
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
void SetPosition(DrawState& state, float& position, float value, double extent, float offset) {
  if (value < 0 && state.edges) value += static_cast<float>(extent);
  if (state.printer) value -= offset;
  position = value;
}

// A negative size leaves that much room to the far edge, except in a line that
// draws a polygon, where W and H are a corner.
void SetSize(DrawState& state, float& size, float value, double extent, float position) {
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

void SetPlacement(PictureState& picture, const std::string& value) {
  if (value.empty()) return;
  if (value[0] == 'T') picture.tile = true;
  if (value[0] == 'Z') picture.centre = true;
}

// One option of the walk; false when the command ends here.
bool Step(DrawState& state, const clScriptLine& line, char name, const std::string& value) {
  PictureState& picture = state.picture;
  switch (name) {
    case 'P':
      state.printer = true;
      state.target = {};
      break;
    case 'N':
      state.edges = false;
      break;
    case '/':
      state.endDocument = true;
      break;
    case 'X':
      SetPosition(state, state.X, ScriptLength(value), SurfaceWidth(state), state.offX);
      break;
    case 'Y':
      SetPosition(state, state.Y, ScriptLength(value), SurfaceHeight(state), state.offY);
      break;
    case 'W':
      SetSize(state, state.W, ScriptLength(value), SurfaceWidth(state), state.X);
      break;
    case 'H':
      SetSize(state, state.H, ScriptLength(value), SurfaceHeight(state), state.Y);
      break;
    case 'C':
      state.C = ParseColor(value, false);
      state.cGiven = true;
      break;
    case 'M':
      state.M = ParseColor(value, false);
      break;
    case 'F':
      SetFill(state, value);
      break;
    case 'D':
      SetSurfaceProperty(state, [&](DrawSurface& s) { s.SetDrawWidth(CalcExpr(value)); });
      break;
    case 'G':
      SetSurfaceProperty(state, [&](DrawSurface& s) { s.SetDrawStyle(StrToNumber(value)); });
      break;
    case '7':
      SetSurfaceProperty(state, [](DrawSurface& s) { s.SetDrawMode(kXorPen); });
      break;
    case '1':
      SetAngle(state.A1, state.text1, value);
      break;
    case '2':
      SetAngle(state.A2, state.text2, value);
      break;
    case '4':
      state.chord = true;
      break;
    case '8':
      state.R8 = static_cast<float>(CalcExpr(value));
      break;
    case '0':
      SetPlacement(picture, value);
      break;
    case 'E':
      DrawEllipse(state);
      break;
    case 'R':
      return DrawRectangle(state, line);
    case '3':
      DrawEdgeOrGradient(state, value);
      break;
    case 'L':
      DrawLineOrPoint(state);
      break;
    case '6':
      DrawPolygonOrFill(state);
      break;
    case 'Z':
      ClearSurface(state);
      break;
    case 'O':
      WriteText(state, value);
      break;
    case 'I':
      picture.name = value;
      break;
    case 'B':
      picture.draw = true;
      break;
    case 'J':
      picture.J = static_cast<float>(CalcExpr(value));
      break;
    case 'K':
      picture.K = static_cast<float>(CalcExpr(value));
      break;
    case 'S':
      picture.S = static_cast<float>(CalcExpr(value));
      break;
    case 'T':
      picture.T = static_cast<float>(CalcExpr(value));
      break;
    case '$':
      picture.flipVertical = true;
      break;
    case '%':
      picture.flipHorizontal = true;
      break;
    case '&':
      picture.keepProportions = true;
      break;
    case 'U':
      picture.key = value;
      break;
    case 'V':
      picture.V = static_cast<float>(CalcExpr(value));
      break;
    case '9':
      picture.opacity = OpacityOf(CalcExpr(value));
      break;
    case '5':
      picture.pictureObject = true;
      break;
    default:
      break;
  }
  return true;
}

// Takes the text mask off and puts pen and fill back to their defaults.
void EndStep(const DrawState& state) {
  DrawSurface* surface = state.Surface();
  if (!surface) return;
  surface->SetTextMask(std::nullopt);
  surface->SetDrawWidth(1);
  surface->SetDrawStyle(0);
  surface->SetDrawMode(kCopyPen);
  surface->SetForeColor(0);
  surface->SetFillColor(0);
  surface->SetFillStyle(1);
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
    Guarded([&] { goOn = Step(state, line, name[0], value); });
    if (!goOn) return 0;
  }
  Guarded([&] { DrawPictureStep(state); });
  EndStep(state);
  return 0;
}

}  // namespace qz
