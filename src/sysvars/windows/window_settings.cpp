#include "sysvars/windows/window_settings.h"

#include <QWidget>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "sysvars/windows/window_hotkey_setting.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/view_fields.h"

namespace qz {
namespace {

using SettingWriter = void (*)(F_View& view, const std::string& value);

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

void WriteCaption(F_View& view, const std::string& value) { view.Form().SetCaption(value); }

// One size limit from the value's expression; the others stay. The limits are
// single-precision numbers: a value beyond them is an overflow, and the write is
// skipped.
template <float F_View::*kLimit>
void WriteLimit(F_View& view, const std::string& value) {
  const double limit = CalcExpr(value);
  if (!(std::fabs(limit) <= std::numeric_limits<float>::max())) RaiseError(err::kOverflow);
  view.*kLimit = static_cast<float>(limit);
  view.SetSizeLimits(view.MinWidth, view.MaxWidth, view.MinHeight, view.MaxHeight);
}

void WriteNothing(F_View&, const std::string&) {}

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

const std::array<SettingRow, 7> kSettingRows = {{
    {"TITEL", WriteCaption},
    {"MINDESTBREITE", WriteLimit<&F_View::MinWidth>},
    {"MAXIMALBREITE", WriteLimit<&F_View::MaxWidth>},
    {"MINDESTH\xD6HE", WriteLimit<&F_View::MinHeight>},
    {"MAXIMALH\xD6HE", WriteLimit<&F_View::MaxHeight>},
    {"EDITORFENSTER", WriteNothing},
    {"HOTKEY", WriteWindowHotkey},
}};

}  // namespace

void WriteWindowSetting(const SysVarName& name, std::string& value, std::string&) {
  if (name.property == "ID") {
    SelectView(value, false);
    FocusCurrentWindow();
    return;
  }
  const std::shared_ptr<F_View> view = CurrentView();
  for (const SettingRow& row : kSettingRows) {
    if (name.property != row.keyword) continue;
    if (view) row.write(*view, value);
    return;
  }
  if (view) WriteWindowProperty(*view, name.property, value);
}

}  // namespace qz
