#include "window_commands/element_props/element_route.h"

#include <array>
#include <memory>

#include "core/expressions/expression.h"
#include "core/views/view_registry.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/element_props/element_slots.h"
#include "windows/forms/form.h"
#include "windows/view/element_search.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using forms::Control;
using forms::ControlKind;

constexpr std::string_view kValueKeyword = "WERT";

struct ElementList {
  ControlKind kind;
  ElementMatch match;
};

constexpr std::array<ElementList, 8> kSearchOrder = {{
    {ControlKind::kButton, ElementMatch::kWholeTag},
    {ControlKind::kOption, ElementMatch::kWholeTag},
    {ControlKind::kText, ElementMatch::kIdPart},
    {ControlKind::kLabel, ElementMatch::kWholeTag},
    {ControlKind::kImage, ElementMatch::kWholeTag},
    {ControlKind::kHScroll, ElementMatch::kWholeTag},
    {ControlKind::kVScroll, ElementMatch::kWholeTag},
    {ControlKind::kPicture, ElementMatch::kIdPart},
}};

Control* FindElementOfRoute(const forms::Form& form, std::string_view id) {
  for (const ElementList& list : kSearchOrder) {
    if (Control* control = FindElementOfKind(form, list.kind, id, list.match)) return control;
  }
  return nullptr;
}

// The property after the key's second ".", without its parenthesised part.
std::string PropertyOfKey(const std::string& key, std::string& argument) {
  const size_t dot = key.find('.', 1);
  std::string property = dot == std::string::npos ? std::string() : key.substr(dot + 1);
  argument = TakeParenArg(property);
  return property;
}

// The value of a button: checked when it reads as a number other than 0 (a
// text that is no number leaves the check), then the value itself, which
// clicks a command button when true.
void SetButtonValue(Control& button, const std::string& value) {
  if (IsNumeric(value)) button.Set("Checked", StrToNumber(value) != 0 ? "-1" : "0");
  button.Set("Value", value);
}

void SetValue(Control& element, const std::string& property, const std::string& value,
              const std::string& id) {
  switch (element.Kind()) {
    case ControlKind::kButton:
    case ControlKind::kOption:
      if (property.empty() || property == kValueKeyword) return SetButtonValue(element, value);
      break;
    case ControlKind::kText:
      if (property.empty()) return void(element.Set("Text", value));
      break;
    case ControlKind::kLabel:
      if (property.empty()) return void(element.Set("Caption", value));
      break;
    case ControlKind::kImage:
      if (property.empty()) return;
      break;
    case ControlKind::kHScroll:
    case ControlKind::kVScroll:
      if (property.empty()) return void(element.Set("Value", FormatNumber(CalcExpr(value))));
      break;
    default:
      break;
  }
  SetElementProps(element, property, value, id);
}

}  // namespace

void WriteElementRoute(const SysVarName& name, std::string& value, std::string&) {
  const auto view = std::dynamic_pointer_cast<F_View>(Views().gCurrentView);
  std::string id = name.arguments;
  if (id.empty() || !view) return;
  std::string argument;
  const std::string property = PropertyOfKey(name.key, argument);
  if (id == kLastClickedId) id = view->ButtonID;
  if (Control* element = FindElementOfRoute(view->Form(), id)) {
    return SetValue(*element, property, value, id);
  }
  ElementPropSlots& hooks = ElementSlots();
  if (hooks.WriteMenuItem(*view, id, property, argument, value)) return;
  if (hooks.WriteListElement(*view, id, property, argument, value)) return;
  hooks.WriteHostedControl(*view, id, property, value);
}

}  // namespace qz
