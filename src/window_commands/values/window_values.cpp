#include "window_commands/values/window_values.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "commands/keywords/keywords.h"
#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/state/mouse_button.h"
#include "core/views/view_registry.h"
#include "core/views/view_selection.h"
#include "display/text/text_width.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/collisions.h"
#include "window_commands/values/element_values.h"
#include "windows/forms/form_units.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/shape_elements.h"
#include "windows/view/split_tag.h"
#include "windows/view/view_fields.h"
#include "windows/view/view_functions.h"

namespace qz {
namespace {

struct WindowQuery {
  F_View* view;  // nullptr: there is no open current window
  const std::string& name;
  const std::string& args;
  const std::string& upperArgs;
};

// A row of the window's own values: nothing when it has no value.
using ValueRow = std::optional<std::string> (*)(const WindowQuery&);

struct NamedRow {
  std::string_view name;
  ValueRow read;
};

struct MmPoint {
  float x = 0;
  float y = 0;
};

WindowValue Value(std::string text) { return {WindowValue::Kind::kValue, std::move(text)}; }

std::string WindowFlagText(bool value) { return value ? "-1" : "0"; }

double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

// The mouse in the current window's client area; nothing while it is outside.
std::optional<MmPoint> MouseInWindow() {
  MmPoint point;
  int64_t window = 0;
  if (!GetViewMousePos(point.x, point.y, window)) return std::nullopt;
  return point;
}

// The point of .FARBE and .ELEMENTEANPOSITION: x and y of the argument text
// evaluated in millimetres, without one the mouse position.
std::optional<MmPoint> PointOf(const WindowQuery& query) {
  if (query.upperArgs.empty()) return MouseInWindow();
  const std::array<std::string, 3> parts = SplitArgs(query.upperArgs, 2, false);
  return MmPoint{static_cast<float>(CalcExpr(parts[0])), static_cast<float>(CalcExpr(parts[1]))};
}

// The colour (red + 256 * green + 65536 * blue) the window shows at a point, its
// elements included; 0 outside its client area.
std::string ColourAt(const forms::Form& form, MmPoint point) {
  QWidget* widget = form.Widget();
  const QPoint pixel(forms::MmToPxX(point.x), forms::MmToPxY(point.y));
  if (!widget || !widget->rect().contains(pixel)) return "0";
  const QRgb rgb = widget->grab(QRect(pixel, QSize(1, 1))).toImage().pixel(0, 0);
  return FormatNumber(qRed(rgb) + 256.0 * qGreen(rgb) + 65536.0 * qBlue(rgb));
}

// The element of the form that has the focus, or would have it when the window
// is active.
const forms::Control* ActiveControl(const forms::Form& form) {
  const QWidget* widget = form.Widget() ? form.Widget()->focusWidget() : nullptr;
  for (; widget && widget != form.Widget(); widget = widget->parentWidget()) {
    if (const forms::Control* control = form.ControlOf(widget)) return control;
  }
  return nullptr;
}

// A text's extent in the window's font, in millimetres.
QSizeF TextExtentMm(const forms::Form& form, std::string text) {
  ReplaceText(text, "\xB6", "\r\n");
  const QFont font = form.Widget() ? form.Widget()->font() : QFont();
  const QSizeF pixels = TextExtentPixels(text, font);
  const UnitMetrics& units = Units();
  return {pixels.width() * units.twipsPerPixelX / kTwipsPerMm,
          pixels.height() * units.twipsPerPixelY / kTwipsPerMm};
}

std::optional<std::string> MousePixels(float mm, double twipsPerPixel) {
  const std::optional<int16_t> pixels = RoundToInt16(mm * kTwipsPerMm / twipsPerPixel);
  if (!pixels) return std::nullopt;
  return FormatNumber(*pixels);
}

// Values that need no window.
constexpr std::array<NamedRow, 4> kWindowFreeRows = {{
    {".ANZAHL", [](const WindowQuery&) { return std::optional(FormatNumber(OpenViews().size())); }},
    {".MAUSKNOPF", [](const WindowQuery&) { return std::optional(FormatNumber(gMouseButton())); }},
    {".MAUSTASTE", [](const WindowQuery&) { return std::optional(FormatNumber(gMouseButton())); }},
    {".EXISTIERT",
     [](const WindowQuery& q) { return std::optional(WindowFlagText(q.view != nullptr)); }},
}};

// Values of the current window, which every row may take for granted.
constexpr NamedRow kWindowRows[] = {
      {".TASTE", [](const WindowQuery& q) { return std::optional(q.view->AnzeigeKey); }},
      {".TASTENCODE",
       [](const WindowQuery& q) { return std::optional(FormatNumber(q.view->AnzeigeKeyCode)); }},
      {".UMSCHALT",
       [](const WindowQuery& q) { return std::optional(FormatNumber(q.view->AnzeigeShift)); }},
      {".UMSCHALTTASTE",
       [](const WindowQuery& q) { return std::optional(FormatNumber(q.view->AnzeigeShift)); }},
      {".BER\xDCHRTESMEN\xDC", [](const WindowQuery& q) { return std::optional(q.view->TouchedMenu); }},
      {".MINDESTBREITE",
       [](const WindowQuery& q) { return std::optional(FormatSingle(q.view->MinWidth)); }},
      {".MAXIMALBREITE",
       [](const WindowQuery& q) { return std::optional(FormatSingle(q.view->MaxWidth)); }},
      {".MINDESTH\xD6HE",
       [](const WindowQuery& q) { return std::optional(FormatSingle(q.view->MinHeight)); }},
      {".MAXIMALH\xD6HE",
       [](const WindowQuery& q) { return std::optional(FormatSingle(q.view->MaxHeight)); }},
      {".SICHTBAR", [](const WindowQuery& q) { return std::optional(WindowFlagText(q.view->Visible())); }},
      {".TITELH\xD6HE",
       [](const WindowQuery& q) {
         const double mm = forms::PxToMmY(q.view->Form().FrameMargins().top());
         return std::optional(FormatNumber(Rounded(mm, 3)));
       }},
      {".MAUSX",
       [](const WindowQuery&) {
         const std::optional<MmPoint> mouse = MouseInWindow();
         return mouse ? std::optional(FormatSingle(mouse->x)) : std::nullopt;
       }},
      {".MAUSY",
       [](const WindowQuery&) {
         const std::optional<MmPoint> mouse = MouseInWindow();
         return mouse ? std::optional(FormatSingle(mouse->y)) : std::nullopt;
       }},
      {".MAUSXP",
       [](const WindowQuery&) {
         const std::optional<MmPoint> mouse = MouseInWindow();
         return mouse ? MousePixels(mouse->x, Units().twipsPerPixelX) : std::nullopt;
       }},
      {".MAUSYP",
       [](const WindowQuery&) {
         const std::optional<MmPoint> mouse = MouseInWindow();
         return mouse ? MousePixels(mouse->y, Units().twipsPerPixelY) : std::nullopt;
       }},
      {".FARBE",
       [](const WindowQuery& q) {
         const std::optional<MmPoint> point = PointOf(q);
         return std::optional(point ? ColourAt(q.view->Form(), *point) : std::string("0"));
       }},
      {".STATUS",
       [](const WindowQuery& q) {
         const QWidget* widget = q.view->Form().Widget();
         const Qt::WindowStates state = widget ? widget->windowState() : Qt::WindowNoState;
         const int status = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
         return std::optional(FormatNumber(status));
       }},
      {".ID", [](const WindowQuery& q) { return std::optional(q.view->Tag()); }},
      {".TEXTBREITE",
       [](const WindowQuery& q) {
         const double mm = TextExtentMm(q.view->Form(), q.args).width();
         return std::optional(FormatSingle(static_cast<float>(mm)));
       }},
      {".TEXTH\xD6HE",
       [](const WindowQuery& q) {
         const double mm = TextExtentMm(q.view->Form(), q.args).height();
         return std::optional(FormatSingle(static_cast<float>(mm)));
       }},
      {".AKTIVESELEMENT",
       [](const WindowQuery& q) -> std::optional<std::string> {
         const forms::Control* active = ActiveControl(q.view->Form());
         if (!active) return std::nullopt;
         const std::string_view id = TagId(active->Tag());
         return std::string(id.starts_with('_') ? std::string_view() : id);
       }},
      {".ZULETZTAKTIVESELEMENT",
       [](const WindowQuery& q) { return std::optional(q.view->LastFocusID); }},
      {".ELEMENTEANPOSITION",
       [](const WindowQuery& q) -> std::optional<std::string> {
         std::optional<MmPoint> point = PointOf(q);
         if (!point) return std::nullopt;
         return GetCollisions(nullptr, point->x, point->y);
       }},
      {".DESIGNOBJEKT",
       [](const WindowQuery& q) {
         return std::optional(FormatNumber(q.view->CurrentDesignerImage));
       }},
      {".DESIGNAKTION",
       [](const WindowQuery& q) {
         return std::optional(FormatNumber(q.view->CurrentDesignerAction));
       }},
};

const NamedRow* FindRow(std::string_view name, std::span<const NamedRow> rows) {
  for (const NamedRow& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

bool InRange(std::string_view name, std::string_view from, std::string_view to) {
  return name >= from && name <= to;
}

// A shape element: the frame's ID in the parentheses, the property after them.
WindowValue ShapeValue(std::string name) {
  // ".DESIGNEROBJEKT." once the frame is taken out: the property follows it.
  constexpr size_t kPropertyStart = 16;
  const std::string frame = TakeParenArg(name);
  const std::string property =
      name.size() > kPropertyStart ? name.substr(kPropertyStart) : std::string();
  return Value(SubstShapeProps(frame, property, {}));
}

// An element's value; the property is what follows the first "." of the name's
// text after ".ELEMENT" and the ID.
WindowValue ElementValue(F_View& view, std::string id, std::string_view afterElement) {
  const size_t dot = afterElement.find('.');
  std::string property(dot == std::string_view::npos ? std::string_view()
                                                      : afterElement.substr(dot + 1));
  std::string value = ReadElementValue(view, std::move(id), std::move(property));
  if (value.empty()) return {};
  return Value(std::move(value));
}

// A property of the window by its keyword, one of its fields or one of its
// form's; a name with a second "." is no window property and goes on.
WindowValue FormProperty(const F_View& view, const std::string& name) {
  if (name.find('.', 1) != std::string::npos) return {WindowValue::Kind::kPassOn, {}};
  PropNameFlags flags;
  const std::string property = MapPropName(std::string_view(name).substr(1), flags, true);
  std::string value;
  if (ReadViewField(view, property, value)) return Value(std::move(value));
  if (view.Form().Get(property, value) != forms::PropResult::kOk) return {};
  // Lengths are held in twips.
  if (flags.length) value = FormatNumber(Rounded(StrToNumber(value) / kTwipsPerMm, 2));
  return Value(std::move(value));
}

std::shared_ptr<F_View> CurrentWindowView() {
  auto view = std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  if (!view || view->Form().Closed()) return nullptr;
  return view;
}

WindowValue ReadFromView(F_View& view, const WindowQuery& query) {
  const std::string& name = query.name;
  if (InRange(name, ".ELEMENT(", ".ELEMENT(\xFF")) {
    // ".ELEMENT(<ID>)<rest>": the ID between the first "(" and its ")".
    constexpr size_t kIdStart = 9;
    const size_t close = name.find(')', kIdStart);
    if (close == std::string::npos) return ElementValue(view, {}, {});
    return ElementValue(view, name.substr(kIdStart, close - kIdStart),
                        std::string_view(name).substr(close + 1));
  }
  if (name == ".ELEMENT" || InRange(name, ".ELEMENT.", ".ELEMENT.\xFF")) {
    return ElementValue(view, query.upperArgs, std::string_view(name).substr(8));
  }
  if (const NamedRow* row = FindRow(name, kWindowRows)) {
    std::optional<std::string> value = row->read(query);
    return value ? Value(std::move(*value)) : WindowValue();
  }
  if (InRange(name, ".DESIGNEROBJEKT(", ".DESIGNEROBJEKT(\xFF")) return ShapeValue(name);
  if (InRange(name, ".A", ".\xFF")) return FormProperty(view, name);
  return {};
}

}  // namespace

void RegisterWindowValues() {
  Windows().ReadWindowValue = [](const std::string& name, const std::string& args,
                                 const std::string& upperArgs, bool) {
    return ReadCurrentWindowValue(name, args, upperArgs);
  };
}

WindowValue ReadCurrentWindowValue(const std::string& name, const std::string& args,
                                   const std::string& upperArgs) {
  try {
    const std::shared_ptr<F_View> view = CurrentWindowView();
    const WindowQuery query{view.get(), name, args, upperArgs};
    if (const NamedRow* row = FindRow(name, kWindowFreeRows)) {
      std::optional<std::string> value = row->read(query);
      return value ? Value(std::move(*value)) : WindowValue();
    }
    if (!view) return {};
    return ReadFromView(*view, query);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qz
