#include "window_sysvars/windows/window_settings.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "core/errors/error_report.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/expressions/whole_numbers.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "reader/script_header.h"
#include "window_commands/desktop/desktop_helpers.h"
#include "window_commands/desktop/system_menu.h"
#include "window_commands/window_cmd/frame_follower.h"
#include "window_sysvars/windows/redraw_lock.h"
#include "window_sysvars/windows/window_animation.h"
#include "window_sysvars/windows/window_hotkey_setting.h"
#include "windows/forms/state/form_state.h"
#include "windows/forms/state/style_bits.h"
#include "windows/forms/state/window_services.h"
#include "windows/forms/surface.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/view_fields.h"

namespace qz {
namespace {

using SettingWriter = void (*)(F_View& view, const SysVarName& name, const std::string& value);

constexpr int kDefaultAnimationMs = 200;
constexpr int32_t kExToolWindow = 0x80;
constexpr int32_t kBorderStyle = 0x00800000;

std::shared_ptr<F_View> CurrentView() {
  return std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
}

void FocusCurrentWindow() {
  const std::shared_ptr<F_View> view = CurrentView();
  QWidget* window = view ? view->Form().Widget() : nullptr;
  if (!window || !window->isVisible()) return;
  window->raise();
  window->activateWindow();
}

bool SettingTruth(const std::string& value) { return CalcExpr(value) != 0; }

// Two parts of a value, quotes and blanks kept.
std::pair<std::string, std::string> TwoRawParts(const std::string& value) {
  std::string first;
  std::string second;
  std::string third = "~~";
  std::string rest;
  SplitParams(value, first, second, third, rest, true);
  return {first, second};
}

void WriteCaption(F_View& view, const SysVarName&, const std::string& value) {
  view.Form().SetCaption(value);
}

void WriteAnimation(F_View& view, const SysVarName& name, const std::string& value) {
  const int32_t flags = ExprInt32(value);
  const int duration = name.arguments.empty() ? kDefaultAnimationMs : ExprInt16(name.arguments);
  AnimateWindow(view.Form(), flags, std::max(duration, 0));
}

void WriteTaskbarButton(F_View& view, const SysVarName&, const std::string& value) {
  forms::SetShowInTaskbar(view.Form(), SettingTruth(value));
}

void WriteHotkey(F_View& view, const SysVarName&, const std::string& value) {
  WriteWindowHotkey(view, value);
}

void WriteToolWindow(F_View& view, const SysVarName&, const std::string& value) {
  forms::SetWindowStyleBits(view.Form().Handle(),
                            SettingTruth(value) ? kExToolWindow : -kExToolWindow, 0, true);
}

// One size limit from the value's expression; the others stay. The limits are
// single-precision numbers: a value beyond them is an overflow, and the write is
// skipped.
template <float F_View::*kLimit>
void WriteLimit(F_View& view, const SysVarName&, const std::string& value) {
  const double limit = CalcExpr(value);
  if (!(std::fabs(limit) <= std::numeric_limits<float>::max())) RaiseError(err::kOverflow);
  view.*kLimit = static_cast<float>(limit);
  view.SetSizeLimits(view.MinWidth, view.MaxWidth, view.MinHeight, view.MaxHeight);
}

void WriteFlashing(F_View& view, const SysVarName&, const std::string& value) {
  FlashWindowCount(view.Form().Handle(), ExprInt32(value));
}

void WriteWindowState(F_View& view, const SysVarName&, const std::string& value) {
  const int16_t state = ExprInt16(value);
  if (state < forms::winstate::kNormal || state > forms::winstate::kMaximized) return;
  SetWindowStateKeepingPlace(view.Form(), state);
}

void WriteTransparency(F_View& view, const SysVarName&, const std::string& value) {
  const auto [percent, colour] = TwoRawParts(value);
  forms::SetWindowTransparency(view.Form(), ExprInt16(percent),
                               colour.empty() ? -1 : ParseColor(colour));
}

void WriteMovable(F_View& view, const SysVarName&, const std::string& value) {
  SetWindowMovable(view.Form().Handle(), SettingTruth(value));
}

// A plain number: the leading digits count, the rest of the text does not.
void WriteBorderless(F_View& view, const SysVarName&, const std::string& value) {
  const bool borderless = LeadingNumber(value) != 0;
  forms::SetWindowStyleBits(view.Form().Handle(), borderless ? -kBorderStyle : kBorderStyle, 0,
                            false);
}

void WriteSystemMenu(F_View& view, const SysVarName& name, const std::string& value) {
  if (name.parenArg.empty()) return;
  double id = 0;
  try {
    id = CalcExpr(name.parenArg);
  } catch (const ScriptFault&) {
    id = 0;
  }
  const std::optional<int32_t> command = RoundToInt32(id);
  if (!command || *command <= 0) {
    ReportScriptError("Ung\xFCltige Systemmen\xFC-ID '" + name.parenArg + "'", "Fehler");
    return;
  }
  const auto [caption, position] = TwoRawParts(value);
  SetSystemMenuItem(view.Form().Handle(), caption, *command,
                    position.empty() ? -1 : ExprInt32(position));
}

void WriteRedrawLock(F_View& view, const SysVarName&, const std::string& value) {
  LockWindowRedraw(SettingTruth(value) ? view.Form().Handle() : 0);
}

void WritePoint(F_View& view, const SysVarName&, const std::string& value) {
  forms::Surface* surface = view.Form().Widget();
  if (!surface) return;
  const auto [x, y] = TwoRawParts(value);
  // A point needs both coordinates: "x" alone is no place to draw.
  if (x.empty() || y.empty()) return;
  surface->PSet(static_cast<float>(CalcExpr(x)), static_cast<float>(CalcExpr(y)),
                surface->ForeColor());
  surface->Refresh();
}

// The lines of one direction at every multiple of the spacing up to the
// extent. Lines closer than a pixel would cover the same pixels again: the
// step is at least one pixel, so the work follows the window's size.
template <class DrawLine>
void DrawGridLines(double spacing, double extent, double mmPerPixel, DrawLine draw) {
  if (!(spacing > 0) || !std::isfinite(spacing) || !(extent > 0)) return;
  const double step = std::max(spacing, mmPerPixel);
  const auto count = static_cast<int64_t>(std::floor(extent / step));
  for (int64_t line = 1; line <= count; ++line) draw(static_cast<float>(step * line));
}

void WriteGrid(F_View& view, const SysVarName&, const std::string& value) {
  forms::Surface* surface = view.Form().Widget();
  if (!surface) return;
  const auto [columns, rows] = TwoRawParts(value);
  const double columnSpacing = CalcExpr(columns);
  const double rowSpacing = CalcExpr(rows);
  const auto width = static_cast<float>(surface->ScaleWidth());
  const auto height = static_cast<float>(surface->ScaleHeight());
  const int32_t colour = surface->ForeColor();
  DrawGridLines(columnSpacing, width, 1.0 / surface->PixelsPerMmX(),
                [&](float x) { surface->Line(x, 0, x, height, colour, false); });
  DrawGridLines(rowSpacing, height, 1.0 / surface->PixelsPerMmY(),
                [&](float y) { surface->Line(0, y, width, y, colour, false); });
  surface->Refresh();
}

void WriteNothing(F_View&, const SysVarName&, const std::string&) {}

// Any other name: the window property that the keyword table maps it to, a
// number evaluated, a length in twips; or a field of the window by its name. A
// property the window does not have, or a value it cannot take, changes nothing.
void WriteWindowProperty(F_View& view, const std::string& keyword, const std::string& value) {
  PropNameFlags flags;
  const std::string property = MapPropName(keyword, flags, true);
  if (WriteViewField(view, property, value)) return;
  std::string text = value;
  if (flags.numeric) {
    const double number = CalcExpr(value);
    text = FormatNumber(flags.length ? number * kTwipsPerMm : number);
  }
  view.Form().Set(property, text);
}

struct SettingRow {
  std::string_view keyword;
  SettingWriter write;
};

const std::array<SettingRow, 19> kSettingRows = {{
    {"TITEL", WriteCaption},
    {"ANIMIEREN", WriteAnimation},
    {"INTASKLEISTE", WriteTaskbarButton},
    {"TOOLFENSTER", WriteToolWindow},
    {"MINDESTBREITE", WriteLimit<&F_View::MinWidth>},
    {"MAXIMALBREITE", WriteLimit<&F_View::MaxWidth>},
    {"MINDESTH\xD6HE", WriteLimit<&F_View::MinHeight>},
    {"MAXIMALH\xD6HE", WriteLimit<&F_View::MaxHeight>},
    {"BLINKEN", WriteFlashing},
    {"STATUS", WriteWindowState},
    {"TRANSPARENZ", WriteTransparency},
    {"VERSCHIEBBAR", WriteMovable},
    {"RANDLOS", WriteBorderless},
    {"SYSTEMMEN\xDC", WriteSystemMenu},
    {"KEINREFRESH", WriteRedrawLock},
    {"PUNKT", WritePoint},
    {"GITTER", WriteGrid},
    {"EDITORFENSTER", WriteNothing},
    {"HOTKEY", WriteHotkey},
}};

}  // namespace

void SelectWindowAndFocus(const std::string& window) {
  SelectView(window, false);
  FocusCurrentWindow();
}

void WriteWindowSetting(const SysVarName& name, std::string& value, std::string&) {
  if (name.property == "ID") {
    SelectWindowAndFocus(value);
    return;
  }
  const std::shared_ptr<F_View> view = CurrentView();
  for (const SettingRow& row : kSettingRows) {
    if (name.property != row.keyword) continue;
    if (view) row.write(*view, name, value);
    return;
  }
  if (view) WriteWindowProperty(*view, name.property, value);
}

}  // namespace qz
