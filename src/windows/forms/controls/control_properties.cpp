// The properties of controls by name. One table maps each name to a reader and
// a writer that know which widgets have the property; a widget without it
// answers "no such property", so that callers can fall back on the extra
// element properties. Enabled state, colours, font and tool tip are the
// widget's own (widget_properties).
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <algorithm>
#include <climits>
#include <functional>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/controls/control.h"
#include "windows/forms/controls/control_text.h"
#include "windows/forms/controls/element_button.h"
#include "windows/forms/controls/list_items.h"
#include "windows/forms/controls/look_properties.h"
#include "windows/forms/controls/shape_widget.h"
#include "windows/forms/controls/widget_properties.h"
#include "windows/forms/form.h"
#include "windows/forms/ole_drag_drop.h"
#include "windows/forms/surface.h"

namespace qz::forms {
// The helpers of each property table have the names of the other tables'
// helpers, so each table keeps them in a namespace of its own.
namespace control_props {
namespace {

using Getter = std::function<bool(const Control&, std::string&)>;
using Setter = std::function<PropResult(Control&, std::string_view)>;

struct Property {
  std::string_view name;
  Getter get;
  Setter set;
};

std::string Bool(bool value) { return value ? "-1" : "0"; }

std::optional<double> Number(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return StrToNumber(text);
}

template <class W>
W* As(const Control& control) {
  return dynamic_cast<W*>(control.Widget());
}

Property GeometryProperty(std::string_view name, int part) {
  return {name,
          [part](const Control& c, std::string& v) {
            const QRectF g = c.Geometry();
            const double values[] = {g.x(), g.y(), g.width(), g.height()};
            v = FormatNumber(values[part]);
            return true;
          },
          [part](Control& c, std::string_view v) {
            const std::optional<double> n = Number(v);
            if (!n || (part >= 2 && *n < 0)) return PropResult::kBadValue;
            QRectF g = c.Geometry();
            if (part == 0) g.moveLeft(*n);
            if (part == 1) g.moveTop(*n);
            if (part == 2) g.setWidth(*n);
            if (part == 3) g.setHeight(*n);
            c.SetGeometry(g);
            return PropResult::kOk;
          }};
}

PropResult ReadOnly(Control&, std::string_view) { return PropResult::kBadValue; }

// The start or the length of a text box's selection. A new start selects
// nothing; a negative value is refused, one past the text ends at its end.
Property SelectionProperty(std::string_view name, int TextSelection::*part) {
  return {name,
          [part](const Control& c, std::string& v) {
            auto* e = As<QPlainTextEdit>(c);
            return e && (v = FormatNumber(EditSelection(*e).*part), true);
          },
          [part](Control& c, std::string_view v) {
            auto* e = As<QPlainTextEdit>(c);
            const std::optional<double> n = Number(v);
            if (!e) return PropResult::kNoSuchProperty;
            if (!n || !(*n >= 0)) return PropResult::kBadValue;
            TextSelection selection = EditSelection(*e);
            if (part == &TextSelection::start) selection.length = 0;
            selection.*part = static_cast<int>(std::min(*n, double{INT_MAX}));
            SetEditSelection(*e, selection);
            return PropResult::kOk;
          }};
}

// A 16-bit number of a scroll bar.
Property SliderProperty(std::string_view name, int (QAbstractSlider::*get)() const,
                        void (QAbstractSlider::*set)(int)) {
  return {name,
          [get](const Control& c, std::string& v) {
            auto* s = As<QAbstractSlider>(c);
            return s && (v = FormatNumber((s->*get)()), true);
          },
          [set](Control& c, std::string_view v) {
            auto* s = As<QAbstractSlider>(c);
            const std::optional<double> n = Number(v);
            if (!s) return PropResult::kNoSuchProperty;
            if (!n || *n < -32768 || *n > 32767) return PropResult::kBadValue;
            (s->*set)(static_cast<int>(*n));
            return PropResult::kOk;
          }};
}

// A whole-number setting of shape elements; other controls do not have it.
Property ShapeSetting(std::string_view name, int32_t (ShapeWidget::*get)() const,
                      bool (ShapeWidget::*set)(int32_t)) {
  return {name,
          [get](const Control& c, std::string& v) {
            auto* s = As<ShapeWidget>(c);
            return s && (v = FormatNumber((s->*get)()), true);
          },
          [set](Control& c, std::string_view v) {
            auto* s = As<ShapeWidget>(c);
            if (!s) return PropResult::kNoSuchProperty;
            const std::optional<double> n = Number(v);
            const std::optional<int32_t> whole = n ? RoundToInt32(*n) : std::nullopt;
            return whole && (s->*set)(*whole) ? PropResult::kOk : PropResult::kBadValue;
          }};
}

// A fill setting of the figures drawn on a picture box (the surface of picture
// boxes and Pic1; images have none), else of a shape.
// The settings live in the drawing state the surface inherits; the member
// pointers name that base, so the call goes through the base's own subobject.
Property FillSetting(std::string_view name, int32_t (DrawSurface::*get)() const,
                     bool (DrawSurface::*set)(int32_t), bool (*acceptable)(int32_t),
                     const Property& shape) {
  return {name,
          [get, shape](const Control& c, std::string& v) {
            if (c.Kind() == ControlKind::kImage || !c.GetSurface()) return shape.get(c, v);
            return v = FormatNumber((static_cast<const DrawSurface*>(c.GetSurface())->*get)()),
                   true;
          },
          [set, acceptable, shape](Control& c, std::string_view v) {
            if (c.Kind() == ControlKind::kImage || !c.GetSurface()) return shape.set(c, v);
            const std::optional<double> n = Number(v);
            const std::optional<int32_t> whole = n ? RoundToInt32(*n) : std::nullopt;
            if (!whole || !acceptable(*whole)) return PropResult::kBadValue;
            (static_cast<DrawSurface*>(c.GetSurface())->*set)(*whole);
            return PropResult::kOk;
          }};
}

bool IsColour(int32_t value) { return value >= 0 && value <= 0xFFFFFF; }
bool IsFillStyle(int32_t value) { return value >= 0 && value <= 7; }

// Labels draw their back colour (1) or let the window show through (0); shapes
// have a back style of their own.
Property BackStyleProperty() {
  const Property shape =
      ShapeSetting("BackStyle", &ShapeWidget::BackStyle, &ShapeWidget::SetBackStyle);
  return {"BackStyle",
          [shape](const Control& c, std::string& v) {
            if (auto* l = As<QLabel>(c)) return v = l->autoFillBackground() ? "1" : "0", true;
            return shape.get(c, v);
          },
          [shape](Control& c, std::string_view v) {
            auto* l = As<QLabel>(c);
            if (!l) return shape.set(c, v);
            const std::optional<double> n = Number(v);
            if (!n || (*n != 0 && *n != 1)) return PropResult::kBadValue;
            l->setAttribute(Qt::WA_TranslucentBackground, *n == 0);
            l->setAutoFillBackground(*n == 1);
            l->update();
            return PropResult::kOk;
          }};
}

const std::vector<Property>& Properties() {
  static const std::vector<Property> kProperties = {
      GeometryProperty("Left", 0),
      GeometryProperty("Top", 1),
      GeometryProperty("Width", 2),
      GeometryProperty("Height", 3),
      {"Visible", [](const Control& c, std::string& v) { return v = Bool(c.Visible()), true; },
       [](Control& c, std::string_view v) {
         const std::optional<bool> on = TruthValue(v);
         if (!on) return PropResult::kBadValue;
         c.SetVisible(*on);
         return PropResult::kOk;
       }},
      {"Tag", [](const Control& c, std::string& v) { return v = c.Tag(), true; },
       [](Control& c, std::string_view v) { return c.SetTag(std::string(v)), PropResult::kOk; }},
      {"Index", [](const Control& c, std::string& v) { return v = FormatNumber(c.Index()), true; },
       ReadOnly},
      {"Name",
       [](const Control& c, std::string& v) {
         return v = std::string(ControlKindName(c.Kind())), true;
       },
       ReadOnly},
      {"Caption",
       [](const Control& c, std::string& v) {
         if (auto* b = As<QAbstractButton>(c)) return v = QStringToAnsi(b->text()), true;
         if (auto* l = As<QLabel>(c)) return v = QStringToAnsi(l->text()), true;
         return false;
       },
       [](Control& c, std::string_view v) {
         if (auto* b = As<QAbstractButton>(c)) return b->setText(AnsiToQString(v)), PropResult::kOk;
         if (auto* l = As<QLabel>(c)) return l->setText(AnsiToQString(v)), PropResult::kOk;
         return PropResult::kNoSuchProperty;
       }},
      {"Text",
       [](const Control& c, std::string& v) {
         if (auto* e = As<QPlainTextEdit>(c)) return v = EditText(*e), true;
         if (auto* b = As<QComboBox>(c)) return v = QStringToAnsi(b->currentText()), true;
         return false;
       },
       [](Control& c, std::string_view v) {
         if (auto* e = As<QPlainTextEdit>(c)) return SetEditText(*e, v), PropResult::kOk;
         if (auto* b = As<QComboBox>(c)) {
           return b->setCurrentText(AnsiToQString(v)), PropResult::kOk;
         }
         return PropResult::kNoSuchProperty;
       }},
      SelectionProperty("SelStart", &TextSelection::start),
      SelectionProperty("SelLength", &TextSelection::length),
      {"Value",
       [](const Control& c, std::string& v) {
         if (auto* s = As<QAbstractSlider>(c)) return v = FormatNumber(s->value()), true;
         if (auto* o = As<QAbstractButton>(c))
           return v = Bool(o->isCheckable() && o->isChecked()), true;
         return false;
       },
       [](Control& c, std::string_view v) {
         if (auto* s = As<QAbstractSlider>(c)) {
           const std::optional<double> n = Number(v);
           if (!n) return PropResult::kBadValue;
           s->setValue(static_cast<int>(*n));
           return PropResult::kOk;
         }
         auto* o = As<QAbstractButton>(c);
         if (!o) return PropResult::kNoSuchProperty;
         const std::optional<bool> on = TruthValue(v);
         if (!on) return PropResult::kBadValue;
         // A command button's value only triggers it: true clicks it.
         if (o->isCheckable()) {
           SetButtonChecked(*o, *on);
         } else if (*on) {
           o->click();
         }
         return PropResult::kOk;
       }},
      {"hWnd", [](const Control& c, std::string& v) { return v = FormatNumber(c.Handle()), true; },
       ReadOnly},
      {"Checked",
       [](const Control& c, std::string& v) {
         auto* o = As<QAbstractButton>(c);
         return o && o->isCheckable() && (v = Bool(o->isChecked()), true);
       },
       [](Control& c, std::string_view v) {
         auto* o = As<QAbstractButton>(c);
         const std::optional<bool> on = TruthValue(v);
         if (!o || !o->isCheckable()) return PropResult::kNoSuchProperty;
         if (!on) return PropResult::kBadValue;
         SetButtonChecked(*o, *on);
         return PropResult::kOk;
       }},
      {"SelText",
       [](const Control& c, std::string& v) {
         auto* e = As<QPlainTextEdit>(c);
         return e && (v = SelectedEditText(*e), true);
       },
       [](Control& c, std::string_view v) {
         auto* e = As<QPlainTextEdit>(c);
         if (!e) return PropResult::kNoSuchProperty;
         ReplaceEditSelection(*e, v);
         return PropResult::kOk;
       }},
      SliderProperty("LargeChange", &QAbstractSlider::pageStep, &QAbstractSlider::setPageStep),
      SliderProperty("SmallChange", &QAbstractSlider::singleStep, &QAbstractSlider::setSingleStep),
      SliderProperty("Max", &QAbstractSlider::maximum, &QAbstractSlider::setMaximum),
      SliderProperty("Min", &QAbstractSlider::minimum, &QAbstractSlider::setMinimum),
      ShapeSetting("Shape", &ShapeWidget::Shape, &ShapeWidget::SetShape),
      BackStyleProperty(),
      FillSetting("FillStyle", &Surface::FillStyle, &Surface::SetFillStyle, IsFillStyle,
                  ShapeSetting("FillStyle", &ShapeWidget::FillStyle, &ShapeWidget::SetFillStyle)),
      ShapeSetting("BorderStyle", &ShapeWidget::BorderStyle, &ShapeWidget::SetBorderStyle),
      ShapeSetting("BorderWidth", &ShapeWidget::BorderWidth, &ShapeWidget::SetBorderWidth),
      ShapeSetting("BorderColor", &ShapeWidget::BorderColor, &ShapeWidget::SetBorderColor),
      FillSetting("FillColor", &Surface::FillColor, &Surface::SetFillColor, IsColour,
                  ShapeSetting("FillColor", &ShapeWidget::FillColor, &ShapeWidget::SetFillColor)),
      // A shape's back colour fills its figure only; other controls take the
      // widget's own.
      ShapeSetting("BackColor", &ShapeWidget::BackColor, &ShapeWidget::SetBackColor),
  };
  return kProperties;
}

const Property* FindProperty(std::string_view name) {
  for (const Property& property : Properties()) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace
}  // namespace control_props

PropResult Control::Get(std::string_view name, std::string& value) const {
  const control_props::Property* property = control_props::FindProperty(name);
  if (property && property->get(*this, value)) return PropResult::kOk;
  if (GetLookProperty(*this, name, value) == PropResult::kOk) return PropResult::kOk;
  if (GetOleMode(Widget(), name, value) == PropResult::kOk) return PropResult::kOk;
  if (GetListProperty(*this, name, value) == PropResult::kOk) return PropResult::kOk;
  return GetWidgetProperty(Widget(), name, value);
}

PropResult Control::Set(std::string_view name, std::string_view value) {
  const control_props::Property* property = control_props::FindProperty(name);
  PropResult result = property ? property->set(*this, value) : PropResult::kNoSuchProperty;
  if (result != PropResult::kNoSuchProperty) return result;
  result = SetLookProperty(*this, name, value);
  if (result != PropResult::kNoSuchProperty) return result;
  result = SetOleMode(Widget(), Owner().Handle(), name, value);
  if (result != PropResult::kNoSuchProperty) return result;
  result = SetListProperty(*this, name, value);
  if (result != PropResult::kNoSuchProperty) return result;
  return SetWidgetProperty(Widget(), name, value);
}

}  // namespace qz::forms
