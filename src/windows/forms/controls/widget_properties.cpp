#include "windows/forms/controls/widget_properties.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <functional>
#include <optional>
#include <vector>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/mouse_pointer.h"

namespace qz::forms {
// The helpers of each property table have the names of the other tables'
// helpers, so each table keeps them in a namespace of its own.
namespace widget_props {
namespace {

using Getter = std::function<std::string(const QWidget&)>;
using Setter = std::function<void(QWidget&, double number, std::string_view text)>;

// How the value text is read: as it stands, as a number, or as a truth value
// (a number, or "True"/"False" and the locale's words), handed on as -1 or 0.
enum class ValueKind { kText, kNumber, kTruth };

struct WidgetProperty {
  std::string_view name;
  ValueKind kind;
  Getter get;
  Setter set;
};

std::string Bool(bool value) { return value ? "-1" : "0"; }

int32_t ColourNumber(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QColor FromColourNumber(double number) {
  const auto bits = static_cast<uint32_t>(static_cast<int64_t>(number));
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

void SetColour(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, double number) {
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : roles) palette.setColor(role, FromColourNumber(number));
  widget.setPalette(palette);
}

WidgetProperty FontFlag(std::string_view name, bool (QFont::*get)() const,
                        void (QFont::*set)(bool)) {
  return {name, ValueKind::kTruth, [get](const QWidget& w) { return Bool((w.font().*get)()); },
          [set](QWidget& w, double n, std::string_view) {
            QFont font = w.font();
            (font.*set)(n != 0);
            w.setFont(font);
          }};
}

const std::vector<WidgetProperty>& Properties() {
  static const std::vector<WidgetProperty> kProperties = {
      {"Enabled", ValueKind::kTruth, [](const QWidget& w) { return Bool(w.isEnabled()); },
       [](QWidget& w, double n, std::string_view) { w.setEnabled(n != 0); }},
      {"ForeColor", ValueKind::kNumber,
       [](const QWidget& w) {
         return FormatNumber(ColourNumber(w.palette().color(QPalette::WindowText)));
       },
       [](QWidget& w, double n, std::string_view) {
         SetColour(w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, n);
       }},
      {"BackColor", ValueKind::kNumber,
       [](const QWidget& w) {
         return FormatNumber(ColourNumber(w.palette().color(QPalette::Window)));
       },
       [](QWidget& w, double n, std::string_view) {
         SetColour(w, {QPalette::Window, QPalette::Base, QPalette::Button}, n);
         w.setAutoFillBackground(true);
       }},
      {"FontName", ValueKind::kText, [](const QWidget& w) { return QStringToAnsi(w.font().family()); },
       [](QWidget& w, double, std::string_view text) {
         QFont font = w.font();
         font.setFamily(AnsiToQString(text));
         w.setFont(font);
       }},
      {"FontSize", ValueKind::kNumber, [](const QWidget& w) { return FormatNumber(w.font().pointSizeF()); },
       [](QWidget& w, double n, std::string_view) {
         QFont font = w.font();
         font.setPointSizeF(n);
         w.setFont(font);
       }},
      FontFlag("FontBold", &QFont::bold, &QFont::setBold),
      FontFlag("FontItalic", &QFont::italic, &QFont::setItalic),
      FontFlag("FontUnderline", &QFont::underline, &QFont::setUnderline),
      FontFlag("FontStrikethru", &QFont::strikeOut, &QFont::setStrikeOut),
      {"MousePointer", ValueKind::kNumber, [](const QWidget& w) { return FormatNumber(MousePointerOf(w)); },
       [](QWidget& w, double n, std::string_view) { SetMousePointer(w, static_cast<int>(n)); }},
      {"ToolTipText", ValueKind::kText, [](const QWidget& w) { return QStringToAnsi(w.toolTip()); },
       [](QWidget& w, double, std::string_view text) { w.setToolTip(AnsiToQString(text)); }},
  };
  return kProperties;
}

// The range a number of these properties may take: colours are 24-bit, font
// sizes positive and within what a font can be drawn with.
bool Acceptable(std::string_view name, double number) {
  if (EqualsNoCase(name, "ForeColor") || EqualsNoCase(name, "BackColor")) {
    return number >= 0 && number <= 0xFFFFFF;
  }
  if (EqualsNoCase(name, "FontSize")) return number > 0 && number <= 2048;
  if (EqualsNoCase(name, "MousePointer")) {
    return (number >= 0 && number <= 15 && number == static_cast<int>(number)) ||
           number == kCustomPointer;
  }
  return true;
}

const WidgetProperty* Find(std::string_view name) {
  for (const WidgetProperty& property : Properties()) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace
}  // namespace widget_props

PropResult GetWidgetProperty(const QWidget* widget, std::string_view name, std::string& value) {
  const widget_props::WidgetProperty* property = widget_props::Find(name);
  if (!property || !widget) return PropResult::kNoSuchProperty;
  value = property->get(*widget);
  return PropResult::kOk;
}

PropResult SetWidgetProperty(QWidget* widget, std::string_view name, std::string_view value) {
  const widget_props::WidgetProperty* property = widget_props::Find(name);
  if (!property || !widget) return PropResult::kNoSuchProperty;
  double number = 0;
  if (property->kind == widget_props::ValueKind::kNumber) {
    if (!IsNumeric(value)) return PropResult::kBadValue;
    number = StrToNumber(value);
    if (!widget_props::Acceptable(name, number)) return PropResult::kBadValue;
  } else if (property->kind == widget_props::ValueKind::kTruth) {
    const std::optional<bool> on = TruthValue(value);
    if (!on) return PropResult::kBadValue;
    number = *on ? -1 : 0;
  }
  property->set(*widget, number, value);
  return PropResult::kOk;
}

}  // namespace qz::forms
