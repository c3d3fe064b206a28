// The properties of a form by name: caption, tag and handle, the outer
// rectangle in screen twips, the inner size in millimetres, visibility, the
// border style, the scale mode, the fill of figures drawn on the window, the help
// topic, and the widget's own (enabled state, colours, font, mouse pointer, tool
// tip). A name the form does not have answers "no such property".
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/expressions/units.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/controls/widget_properties.h"
#include "windows/forms/form.h"
#include "windows/forms/form_units.h"
#include "windows/forms/ole_drag_drop.h"
#include "windows/forms/state/form_style.h"

namespace qz::forms {
// The helpers of each property table have the names of the other tables'
// helpers, so each table keeps them in a namespace of its own.
namespace form_props {
namespace {

using Getter = std::function<std::string(const Form&)>;
using Setter = std::function<PropResult(Form&, std::string_view)>;

struct FormProperty {
  std::string_view name;
  Getter get;
  Setter set;
};

// Lengths beyond this many twips (about 17 m) are no place a window can take.
constexpr double kMaxTwips = 1e6;

std::optional<double> Length(std::string_view text, bool size) {
  if (!IsNumeric(text)) return std::nullopt;
  const double n = StrToNumber(text);
  if (!std::isfinite(n) || std::abs(n) > kMaxTwips || (size && n < 0)) return std::nullopt;
  return n;
}

PropResult ReadOnly(Form&, std::string_view) { return PropResult::kBadValue; }

FormProperty OuterProperty(std::string_view name, int part) {
  return {name,
          [part](const Form& f) {
            const QRectF r = f.OuterTwips();
            const double values[] = {r.x(), r.y(), r.width(), r.height()};
            return FormatNumber(values[part]);
          },
          [part](Form& f, std::string_view v) {
            const std::optional<double> n = Length(v, part >= 2);
            if (!n) return PropResult::kBadValue;
            QRectF r = f.OuterTwips();
            if (part == 0) r.moveLeft(*n);
            if (part == 1) r.moveTop(*n);
            if (part == 2) r.setWidth(*n);
            if (part == 3) r.setHeight(*n);
            f.SetOuterTwips(r);
            return PropResult::kOk;
          }};
}

// The inner size in millimetres; setting it sizes the client area.
FormProperty InnerProperty(std::string_view name, bool width) {
  return {name,
          [width](const Form& f) { return FormatNumber(width ? f.ScaleWidth() : f.ScaleHeight()); },
          [width](Form& f, std::string_view v) {
            const std::optional<double> mm = Length(v, true);
            if (!mm || *mm * kTwipsPerMm > kMaxTwips) return PropResult::kBadValue;
            f.SetInnerMm(width ? *mm : f.ScaleWidth(), width ? f.ScaleHeight() : *mm);
            return PropResult::kOk;
          }};
}

// Every length of a script window is millimetres (the scale mode of
// millimetres): the positions of its elements and of its events, and what is
// drawn on it, rely on it.
constexpr int32_t kScaleModeMillimetres = 6;

// A whole number within the range the property takes; the value text as it
// stands (the callers have evaluated expressions).
std::optional<int32_t> Whole(std::string_view text, int32_t lowest, int32_t highest) {
  if (!IsNumeric(text)) return std::nullopt;
  const std::optional<int32_t> whole = RoundToInt32(StrToNumber(text));
  if (!whole || *whole < lowest || *whole > highest) return std::nullopt;
  return whole;
}

// A whole-number setting: read with get, written with set when the value lies
// within lowest..highest, refused (and kept) otherwise.
FormProperty WholeProperty(std::string_view name, int32_t lowest, int32_t highest,
                           std::function<int32_t(const Form&)> get,
                           std::function<void(Form&, int32_t)> set) {
  return {name, [get](const Form& f) { return FormatNumber(get(f)); },
          [lowest, highest, set](Form& f, std::string_view v) {
            const std::optional<int32_t> whole = Whole(v, lowest, highest);
            if (!whole) return PropResult::kBadValue;
            set(f, *whole);
            return PropResult::kOk;
          }};
}

void SetBorderStyle(Form& form, int32_t borderStyle) {
  uint32_t style = form.Style();
  uint32_t exStyle = form.ExStyle();
  ApplyBorderStyle(borderStyle, style, exStyle);
  form.SetStyle(style, exStyle);
}

const std::vector<FormProperty>& Properties() {
  static const std::vector<FormProperty> kProperties = {
      {"Caption", [](const Form& f) { return f.Caption(); },
       [](Form& f, std::string_view v) { return f.SetCaption(v), PropResult::kOk; }},
      {"Tag", [](const Form& f) { return f.Tag(); },
       [](Form& f, std::string_view v) { return f.SetTag(std::string(v)), PropResult::kOk; }},
      {"hWnd", [](const Form& f) { return FormatNumber(static_cast<double>(f.Handle())); },
       ReadOnly},
      OuterProperty("Left", 0),
      OuterProperty("Top", 1),
      OuterProperty("Width", 2),
      OuterProperty("Height", 3),
      InnerProperty("ScaleWidth", true),
      InnerProperty("ScaleHeight", false),
      {"Visible", [](const Form& f) { return std::string(f.Visible() ? "-1" : "0"); },
       [](Form& f, std::string_view v) {
         if (!IsNumeric(v)) return PropResult::kBadValue;
         StrToNumber(v) != 0 ? f.Show() : f.Hide();
         return PropResult::kOk;
       }},
      WholeProperty(
          "BorderStyle", 0, 5, [](const Form& f) { return BorderStyleOf(f.Style(), f.ExStyle()); },
          SetBorderStyle),
      WholeProperty(
          "ScaleMode", kScaleModeMillimetres, kScaleModeMillimetres,
          [](const Form&) { return kScaleModeMillimetres; }, [](Form&, int32_t) {}),
      // One colour serves text and lines drawn on the window and the window's
      // own text colour, so a colour the font dialog or a drawing step sets
      // reads back here; the widget's palette follows for the controls.
      {"ForeColor", [](const Form& f) { return FormatNumber(f.Widget()->ForeColor()); },
       [](Form& f, std::string_view v) {
         const PropResult result = SetWidgetProperty(f.Widget(), "ForeColor", v);
         if (result == PropResult::kOk) f.Widget()->SetForeColor(static_cast<int32_t>(StrToNumber(v)));
         return result;
       }},
      // What figures drawn on the window are filled with (the drawing surface's).
      WholeProperty(
          "FillStyle", 0, 7, [](const Form& f) { return f.Widget()->FillStyle(); },
          [](Form& f, int32_t style) { f.Widget()->SetFillStyle(style); }),
      WholeProperty(
          "FillColor", 0, 0xFFFFFF, [](const Form& f) { return f.Widget()->FillColor(); },
          [](Form& f, int32_t colour) { f.Widget()->SetFillColor(colour); }),
      WholeProperty(
          "HelpContextID", INT32_MIN, INT32_MAX, [](const Form& f) { return f.HelpContextID(); },
          [](Form& f, int32_t id) { f.SetHelpContextID(id); }),
  };
  return kProperties;
}

const FormProperty* FindFormProperty(std::string_view name) {
  for (const FormProperty& property : Properties()) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace
}  // namespace form_props

PropResult Form::Get(std::string_view name, std::string& value) const {
  if (!widget_) return PropResult::kNoSuchProperty;
  if (const form_props::FormProperty* property = form_props::FindFormProperty(name)) {
    value = property->get(*this);
    return PropResult::kOk;
  }
  if (GetOleMode(widget_, name, value) == PropResult::kOk) return PropResult::kOk;
  return GetWidgetProperty(widget_, name, value);
}

PropResult Form::Set(std::string_view name, std::string_view value) {
  if (!widget_) return PropResult::kNoSuchProperty;
  if (const form_props::FormProperty* property = form_props::FindFormProperty(name)) return property->set(*this, value);
  const PropResult ole = SetOleMode(widget_, Handle(), name, value);
  if (ole != PropResult::kNoSuchProperty) return ole;
  return SetWidgetProperty(widget_, name, value);
}

}  // namespace qz::forms
