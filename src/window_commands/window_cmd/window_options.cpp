#include "window_commands/window_cmd/window_options.h"

#include <algorithm>
#include <cmath>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "platform/text/number.h"
#include "window_commands/window_cmd/held_rect.h"
#include "window_commands/window_cmd/window_background.h"
#include "windows/forms/state/style_bits.h"
#include "windows/forms/state/window_services.h"

namespace qz {
namespace {

using forms::style::kBorder;
using forms::style::kCaption;

constexpr int32_t kNoSysMenu = -static_cast<int32_t>(forms::style::kSysMenu);

// A length option's value in millimetres.
double WindowLengthMm(const std::string& value, bool vertical) {
  return ConvertUnits(SingleLength(CalcExpr(value)), scale::kUser, scale::kUser, vertical);
}

// The frame allowance of a rounded window: its frame width, for both axes.
double Allowance(const F_View& view) {
  return view.Elliptic != 0 ? FrameMm(view.Form()).width() : 0;
}

void AddFrameBit(F_View& view, WindowRequest& request, uint32_t bit) {
  forms::SetWindowStyleBits(view.Handle(), static_cast<int32_t>(bit), 0, false);
  request.frameWord |= bit;
}

void RequestState(F_View& view, WindowRequest& request, int16_t state) {
  request.stateRequest = state;
  if (forms::WindowStateOf(view.Form()) != state) forms::SetWindowStateOf(view.Form(), state);
}

// "E": the given size becomes the inner size.
void AddFrameToSize(F_View& view, WindowRequest& request) {
  if (view.Elliptic != 0 || !(request.given & (given::kW | given::kH))) return;
  ResolveNegativeSize(request.held, ScreenMm());
  forms::SetWindowStyleBits(view.Handle(), static_cast<int32_t>(request.frameWord), kFrameMask,
                            false);
  const QSizeF frame = FrameMm(view.Form());
  request.held.width += frame.width();
  request.held.height += frame.height();
}

void SetColour(F_View& view, const char* property, int32_t colour) {
  view.Form().Set(property, FormatNumber(colour));
}

// "0S", "0P" and "0A" by the value's first letter.
void ApplyZeroOption(F_View& view, WindowRequest& request, const std::string& value,
                     const clScriptLine& line) {
  if (value.empty()) return;
  switch (value[0]) {
    case 'S': {
      const double number = CalcExpr(value.substr(1));
      ShapeWindow(view, std::isfinite(number) ? static_cast<int32_t>(std::lround(number)) : 0,
                  request.shapeColor);
      return;
    }
    case 'P':
      request.background = BackgroundMode::kStretched;
      return;
    case 'A':
      // Kept unexpanded: the owner evaluates them each time it moves.
      view.AnchorX = line.GetOption("X");
      view.AnchorY = line.GetOption("Y");
      return;
    default:
      return;
  }
}

int RoundedPercent(const std::string& value) {
  const double percent = CalcExpr(value);
  if (!std::isfinite(percent)) return 0;
  return static_cast<int>(std::lround(std::clamp(percent, -1e6, 1e6)));
}

}  // namespace

bool ApplyWindowOption(F_View& view, WindowRequest& request, char name, const std::string& value,
                       const clScriptLine& line) {
  forms::Form& form = view.Form();
  switch (name) {
    case 'U':
      request.close = true;
      return false;
    case '1':
      request.visible = false;
      break;
    case 'L':
      if (forms::Surface* window = form.Widget()) window->Clear();
      break;
    case '2':
      view.MoveDirect = true;
      break;
    case '&':
      forms::SetWindowStyleBits(view.Handle(), static_cast<int32_t>(forms::style::kExToolWindow), 0,
                                true);
      break;
    case 'M':
      RequestState(view, request, forms::winstate::kMaximized);
      break;
    case 'J':
      RequestState(view, request, forms::winstate::kMinimized);
      break;
    case 'A':
      AddFrameBit(view, request, forms::style::kMaximizeBox);
      break;
    case 'N':
      AddFrameBit(view, request, forms::style::kMinimizeBox);
      break;
    case 'S':
      AddFrameBit(view, request, forms::style::kThickFrame);
      break;
    case 'F':
      request.frameWord &= CalcExpr(value) != 0 ? ~kCaption : ~kBorder;
      break;
    case '#':
      forms::SetWindowStyleBits(view.Handle(), kNoSysMenu, 0, false);
      break;
    case '*':
      view.SetAutoResize(true);
      break;
    case '8':
      request.absolute = true;
      break;
    case 'X':
    case 'Y':
      if (!value.empty()) {
        const bool vertical = name == 'Y';
        GivePosition(request, vertical, WindowLengthMm(value, vertical), ScreenMm(), Allowance(view));
      }
      break;
    case 'W':
    case 'H':
      if (!value.empty()) {
        const bool vertical = name == 'H';
        GiveSize(request, vertical, WindowLengthMm(value, vertical), ScreenMm(), Allowance(view));
      }
      break;
    case 'T':
      forms::SetTopmost(form, true);
      break;
    case 'Z':
      CentreOnScreen(request.held, ScreenMm());
      break;
    case 'B':
      SetColour(view, "BackColor", ParseColor(value));
      break;
    case 'R':
      request.shapeColor = ParseColor(value);
      SetColour(view, "ForeColor", request.shapeColor);
      break;
    case 'P':
      LoadBackgroundPicture(view, request.held, value);
      break;
    case 'V':
      request.background = BackgroundMode::kGradient;
      break;
    case 'O':
      if (request.background == BackgroundMode::kGradient) {
        request.background = BackgroundMode::kGradientOther;
      }
      break;
    case 'K':
      request.background = BackgroundMode::kTiled;
      break;
    case 'E':
      AddFrameToSize(view, request);
      break;
    case 'C':
      request.showMode = ShowMode::kFocus;
      break;
    case 'Q':
      request.showMode = ShowMode::kModal;
      break;
    case 'D':
      forms::PrintFormImage(form);
      break;
    case 'I':
      request.icon = value;
      break;
    case '4':
      request.owner = value;
      break;
    case '5':
      forms::SetWindowTransparency(form, RoundedPercent(value), -1);
      break;
    case '6':
      forms::SetShowInTaskbar(form, false);
      break;
    case '7':
      request.child = true;
      break;
    case '+':
      request.propertyList = value;
      break;
    case '0':
      ApplyZeroOption(view, request, value, line);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace qz
