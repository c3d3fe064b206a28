#include "windows/forms/controls/look_properties.h"

#include <QLabel>
#include <functional>
#include <optional>
#include <vector>

#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/forms/controls/element_button.h"
#include "windows/forms/controls/element_text_edit.h"
#include "windows/forms/form_units.h"
#include "windows/forms/surface.h"

namespace qz::forms {
// The helpers of each property table have the names of the other tables'
// helpers, so each table keeps them in a namespace of its own.
namespace look_props {
namespace {

// Reads the number; nothing when the control lacks the property.
using Getter = std::function<std::optional<double>(const Control&)>;
// kNoSuchProperty when the control lacks it, kBadValue for a value it cannot take.
using Setter = std::function<PropResult(Control&, double)>;

struct LookProperty {
  std::string_view name;
  Getter get;
  Setter set;
};

template <class W>
W* As(const Control& control) {
  return dynamic_cast<W*>(control.Widget());
}

constexpr int kLabelFrame = QFrame::Panel | QFrame::Sunken;

Qt::Alignment LabelAlignment(int alignment) {
  if (alignment == 1) return Qt::AlignRight | Qt::AlignTop;
  if (alignment == 2) return Qt::AlignHCenter | Qt::AlignTop;
  return Qt::AlignLeft | Qt::AlignTop;
}

int AlignmentNumber(Qt::Alignment alignment) {
  if (alignment & Qt::AlignRight) return 1;
  if (alignment & Qt::AlignHCenter) return 2;
  return 0;
}

bool Flag(double n) { return n != 0; }
double Bool(bool value) { return value ? -1 : 0; }

const std::vector<LookProperty>& Properties() {
  static const std::vector<LookProperty> kProperties = {
      {"Alignment",
       [](const Control& c) -> std::optional<double> {
         if (auto* l = As<QLabel>(c)) return AlignmentNumber(l->alignment());
         if (auto* t = As<ElementTextEdit>(c)) return t->Alignment();
         return std::nullopt;
       },
       [](Control& c, double n) {
         if (!As<QLabel>(c) && !As<ElementTextEdit>(c)) return PropResult::kNoSuchProperty;
         if (n < 0 || n > 2) return PropResult::kBadValue;
         const int alignment = static_cast<int>(n);
         if (auto* l = As<QLabel>(c)) l->setAlignment(LabelAlignment(alignment));
         if (auto* t = As<ElementTextEdit>(c)) t->SetAlignment(alignment);
         return PropResult::kOk;
       }},
      {"BorderStyle",
       [](const Control& c) -> std::optional<double> {
         if (auto* l = As<QLabel>(c)) return l->frameStyle() == QFrame::NoFrame ? 0 : 1;
         if (auto* s = As<Surface>(c)) return s->BorderLine() ? 1 : 0;
         return std::nullopt;
       },
       [](Control& c, double n) {
         if (!As<QLabel>(c) && !As<Surface>(c)) return PropResult::kNoSuchProperty;
         if (n != 0 && n != 1) return PropResult::kBadValue;
         if (auto* l = As<QLabel>(c)) l->setFrameStyle(n != 0 ? kLabelFrame : QFrame::NoFrame);
         if (auto* s = As<Surface>(c)) s->SetBorderLine(n != 0);
         return PropResult::kOk;
       }},
      {"AutoSize",
       [](const Control& c) -> std::optional<double> {
         auto* l = As<QLabel>(c);
         if (!l) return std::nullopt;
         return Bool(l->property("qzAutoSize").toBool());
       },
       [](Control& c, double n) {
         auto* l = As<QLabel>(c);
         if (!l) return PropResult::kNoSuchProperty;
         l->setProperty("qzAutoSize", Flag(n));
         if (Flag(n)) {
           l->adjustSize();
           c.SetGeometry(
               QRectF(c.Geometry().topLeft(), QSizeF(PxToMmX(l->width()), PxToMmY(l->height()))));
         }
         return PropResult::kOk;
       }},
      {"MaxLength",
       [](const Control& c) -> std::optional<double> {
         auto* t = As<ElementTextEdit>(c);
         return t ? std::optional<double>(t->MaxLength()) : std::nullopt;
       },
       [](Control& c, double n) {
         auto* t = As<ElementTextEdit>(c);
         if (!t) return PropResult::kNoSuchProperty;
         if (n < 0 || n > 2147483647.0) return PropResult::kBadValue;
         t->SetMaxLength(static_cast<int>(n));
         return PropResult::kOk;
       }},
      {"Locked",
       [](const Control& c) -> std::optional<double> {
         auto* t = As<ElementTextEdit>(c);
         return t ? std::optional<double>(Bool(t->isReadOnly())) : std::nullopt;
       },
       [](Control& c, double n) {
         auto* t = As<ElementTextEdit>(c);
         if (!t) return PropResult::kNoSuchProperty;
         t->setReadOnly(Flag(n));
         return PropResult::kOk;
       }},
      {"Stretch",
       [](const Control& c) -> std::optional<double> {
         auto* s = As<Surface>(c);
         return s ? std::optional<double>(Bool(s->Stretch())) : std::nullopt;
       },
       [](Control& c, double n) {
         auto* s = As<Surface>(c);
         if (!s) return PropResult::kNoSuchProperty;
         s->SetStretch(Flag(n));
         return PropResult::kOk;
       }},
      {"Default",
       [](const Control& c) -> std::optional<double> {
         auto* b = As<ElementButton>(c);
         return b ? std::optional<double>(Bool(b->isDefault())) : std::nullopt;
       },
       [](Control& c, double n) {
         auto* b = As<ElementButton>(c);
         if (!b) return PropResult::kNoSuchProperty;
         b->SetDefaultButton(Flag(n));
         return PropResult::kOk;
       }},
      {"Cancel",
       [](const Control& c) -> std::optional<double> {
         auto* b = As<ElementButton>(c);
         return b ? std::optional<double>(Bool(b->Cancel())) : std::nullopt;
       },
       [](Control& c, double n) {
         auto* b = As<ElementButton>(c);
         if (!b) return PropResult::kNoSuchProperty;
         b->SetCancel(Flag(n));
         return PropResult::kOk;
       }},
      {"Style",
       [](const Control& c) -> std::optional<double> {
         auto* b = As<ElementButton>(c);
         if (!b) return std::nullopt;
         return b->Look() == ButtonLook::kSystem ? 0 : 1;
       },
       [](Control& c, double n) {
         auto* b = As<ElementButton>(c);
         if (!b) return PropResult::kNoSuchProperty;
         if (n != 0 && n != 1) return PropResult::kBadValue;
         if (b->Look() != ButtonLook::kCheckBox) {
           b->SetLook(n == 0 ? ButtonLook::kSystem : ButtonLook::kGraphical);
         }
         return PropResult::kOk;
       }},
  };
  return kProperties;
}

const LookProperty* Find(std::string_view name) {
  for (const LookProperty& property : Properties()) {
    if (EqualsNoCase(property.name, name)) return &property;
  }
  return nullptr;
}

}  // namespace
}  // namespace look_props

PropResult GetLookProperty(const Control& control, std::string_view name, std::string& value) {
  const look_props::LookProperty* property = look_props::Find(name);
  if (!property) return PropResult::kNoSuchProperty;
  const std::optional<double> number = property->get(control);
  if (!number) return PropResult::kNoSuchProperty;
  value = FormatNumber(*number);
  return PropResult::kOk;
}

PropResult SetLookProperty(Control& control, std::string_view name, std::string_view value) {
  const look_props::LookProperty* property = look_props::Find(name);
  if (!property) return PropResult::kNoSuchProperty;
  if (!IsNumeric(value)) {
    // The control may lack the property altogether; ask with a neutral value.
    std::string ignored;
    return GetLookProperty(control, name, ignored) == PropResult::kOk ? PropResult::kBadValue
                                                                      : PropResult::kNoSuchProperty;
  }
  return property->set(control, StrToNumber(value));
}

}  // namespace qz::forms
