#include "windows/view/shape_elements.h"

#include <cmath>
#include <exception>
#include <memory>
#include <optional>

#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "core/views/view_registry.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

constexpr std::string_view kDefaultId = "Std_ID";
constexpr double kNewShapeMm = 10;
// The style setting a new shape gets right after its size: a solid border.
constexpr std::string_view kNewShapeStyle = "BorderStyle";
constexpr std::string_view kNewShapeStyleValue = "1";

forms::Form* CurrentForm() {
  auto view = std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  if (!view || view->Form().Closed()) return nullptr;
  return &view->Form();
}

// The ID to look for and the property without its parenthesised part.
void Normalize(std::string& id, std::string& property) {
  if (id.empty()) id = kDefaultId;
  TakeParenArg(property);
}

std::string RoundedNumberText(const std::string& value) {
  const double number = StrToNumber(value);
  return FormatNumber(std::nearbyint(number * 100) / 100);
}

std::string ReadProperty(const forms::Control& shape, const std::string& property) {
  PropNameFlags flags;
  const std::string mapped = MapPropName(property, flags, false);
  const std::string upper = UpperAnsi(mapped);
  std::string rest;
  const std::string head = SplitTag(shape.Tag(), rest);
  std::string value;
  if (upper == "ID") return head;
  if (upper == "DESIGNFUNKTION") return rest;
  if (upper == "LINIENFARBE") return shape.Get("BorderColor", value), value;
  if (upper == "TYP") return shape.Get("Shape", value), value;
  if (shape.Get(mapped, value) != forms::PropResult::kOk) return {};
  return flags.numeric ? RoundedNumberText(value) : value;
}

forms::Control* NewShape(forms::Form& form, const std::string& id) {
  forms::Control* shape = form.Load(forms::ControlKind::kShape);
  if (!shape) return nullptr;
  shape->SetTag(id);
  shape->SetGeometry(QRectF(kNewShapeMm, kNewShapeMm, kNewShapeMm, kNewShapeMm));
  shape->Set(kNewShapeStyle, kNewShapeStyleValue);
  // A shape lies beneath the window's other elements.
  if (QWidget* widget = shape->Widget()) widget->lower();
  return shape;
}

void WriteProperty(forms::Control& shape, const std::string& property, const std::string& value) {
  PropNameFlags flags;
  const std::string mapped = MapPropName(property, flags, false);
  const std::string upper = UpperAnsi(mapped);
  std::string rest;
  const std::string head = SplitTag(shape.Tag(), rest);
  if (upper == "ID") {
    shape.SetTag(value + kTagSeparator + rest);
  } else if (upper == "LINIENFARBE") {
    shape.Set("BorderColor", FormatNumber(ParseColor(value)));
  } else if (upper == "TYP") {
    shape.Set("Shape", FormatNumber(std::nearbyint(CalcExpr(value))));
  } else if (upper == "DESIGNFUNKTION") {
    shape.SetTag(head + kTagSeparator + FormatNumber(CalcExpr(value)));
  } else if (flags.numeric) {
    shape.Set(mapped, FormatNumber(CalcExpr(value)));
  } else {
    shape.Set(mapped, value);
  }
}

}  // namespace

int16_t FindShape(const forms::Form& form, std::string_view id) {
  const int highest = form.MaxIndex(forms::ControlKind::kShape);
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(id));
  if (number && *number >= 1 && *number <= highest &&
      form.Find(forms::ControlKind::kShape, *number)) {
    return static_cast<int16_t>(*number);
  }
  for (int index = 1; index <= highest; ++index) {
    const forms::Control* shape = form.Find(forms::ControlKind::kShape, index);
    std::string rest;
    if (shape && EqualsNoCase(SplitTag(shape->Tag(), rest), id)) {
      return static_cast<int16_t>(index);
    }
  }
  return 0;
}

std::string SubstShapeProps(const std::string& id, const std::string& property,
                            const std::string&) {
  forms::Form* form = CurrentForm();
  if (!form) return {};
  try {
    std::string shapeId = id;
    std::string name = property;
    Normalize(shapeId, name);
    if (UpperAnsi(name) == "ANZAHL") {
      return FormatNumber(form->MaxIndex(forms::ControlKind::kShape));
    }
    const int16_t index = FindShape(*form, shapeId);
    const forms::Control* shape = form->Find(forms::ControlKind::kShape, index);
    return index > 0 && shape ? ReadProperty(*shape, name) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

void SetShapeProps(const std::string& id, const std::string& property, const std::string&,
                   const std::string& value) {
  forms::Form* form = CurrentForm();
  if (!form) return;
  std::string shapeId = id;
  std::string name = property;
  Normalize(shapeId, name);
  if (UpperAnsi(name) == "L\xD6SCHEN") {
    for (int index = form->MaxIndex(forms::ControlKind::kShape); index >= 1; --index) {
      if (forms::Control* shape = form->Find(forms::ControlKind::kShape, index)) {
        form->Unload(*shape);
      }
    }
    return;
  }
  const int16_t index = FindShape(*form, shapeId);
  forms::Control* shape =
      index > 0 ? form->Find(forms::ControlKind::kShape, index) : NewShape(*form, shapeId);
  if (!shape) return;
  try {
    WriteProperty(*shape, name, value);
  } catch (const std::exception&) {
    // Skipped: the shape is made visible all the same.
  }
  shape->SetVisible(true);
}

}  // namespace qz
