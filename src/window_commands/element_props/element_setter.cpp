// The element property setter: the action keywords first, in this order, then
// the plain assignment by name. An action that fails raises for the caller; the
// plain assignment reports its failure as false.
#include <array>
#include <string_view>

#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_actions.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/element_props/element_slots.h"
#include "window_commands/element_props/generic_property.h"
#include "windows/forms/handles.h"
#include "windows/view/property_names.h"

namespace qz {
namespace {

constexpr std::string_view kMethodPrefix = "METHODE.";
constexpr std::string_view kBalloonSettingPrefix = "BALLOON.";
// Property lists inside property lists: each level is shorter than the one
// that holds it, but a long enough text would still nest too deep for the stack.
constexpr int kMaxListDepth = 16;
int gListDepth = 0;

struct Action {
  std::string_view keyword;  // upper case, compared with the mapped name
  void (*run)(forms::Control& element, const std::string& value, const std::string& id);
};

void SetForeColour(forms::Control& element, const std::string& value, const std::string&) {
  SetColourProperty(element, "ForeColor", value);
}

void SetBackColour(forms::Control& element, const std::string& value, const std::string&) {
  SetColourProperty(element, "BackColor", value);
}

void ApplyList(forms::Control& element, const std::string& value, const std::string& id) {
  if (gListDepth >= kMaxListDepth) RaiseError(err::kOutOfStack);
  ++gListDepth;
  struct DepthGuard {
    ~DepthGuard() { --gListDepth; }
  } guard;
  const int64_t handle = element.Handle();
  for (const std::string& item : SplitList(value)) {
    if (item.find('=') == std::string::npos) continue;
    std::string itemValue = item;
    std::string name;
    SplitAssignment(itemValue, name);
    SetElementProps(element, UpperAnsi(name), itemValue, id);
    // An item may run a label (a click, a focus change) that unloads the element.
    if (forms::ControlByHandle(handle) != &element) return;
  }
}

void Animate(forms::Control& element, const std::string& value, const std::string&) {
  ElementSlots().AnimateElement(element, value);
}

void EditBalloon(forms::Control& element, const std::string& value, const std::string&) {
  std::string title;
  std::string text;
  std::string icon;
  std::string unused = "~~";
  SplitParams(value, title, text, icon, unused);
  if (text.empty()) text = " ";
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(icon));
  if (!number) RaiseError(err::kOverflow);
  ElementSlots().ShowEditBalloon(element, title, text, *number);
}

// The keywords in the order they are compared; the ranges METHODE. and
// BALLOON. take their place between them.
const std::array<Action, 8> kActionsBeforeMethods = {{
    {"SCHRIFTFARBE", SetForeColour},
    {"FORECOLOR", SetForeColour},
    {"HINTERGRUNDFARBE", SetBackColour},
    {"BACKCOLOR", SetBackColour},
    {"DURCHSICHTIG", SetTransparent},
    {"ZPOSITION", SetZPosition},
    {"AKTIVIEREN", Activate},
    {"GEDR\xDC"
     "CKT",
     SetPressed},
}};

const std::array<Action, 4> kActionsBeforeList = {{
    {"VERSCHIEBEN", DragElement},
    {"GR\xD6\xDF"
     "ENVER\xC4NDERUNG",
     SetSizingBorder},
    {"EIGENSCHAFTEN", ApplyList},
    {"ANIMATION", Animate},
}};

const std::array<Action, 5> kActionsAfterMethods = {{
    {"BILD", SetElementPicture},
    {"MUTTERNUMMER", SetParentNumber},
    {"VISTAADMIN", SetShield},
    {"EFFEKT", ApplyEffect},
    {"BALLOON", EditBalloon},
}};

const std::array<Action, 2> kDrawingActions = {{
    {"PUNKT", DrawPoint},
    {"GITTER", DrawGrid},
}};

template <size_t N>
bool RunAction(const std::array<Action, N>& actions, const std::string& upper,
               forms::Control& element, const std::string& value, const std::string& id) {
  for (const Action& action : actions) {
    if (upper != action.keyword) continue;
    action.run(element, value, id);
    return true;
  }
  return false;
}

}  // namespace

bool SetElementProps(forms::Control& element, std::string property, const std::string& value,
                     const std::string& id) {
  if (!property.empty() && property.back() == '$') property.pop_back();
  PropNameFlags flags;
  const std::string mapped = MapPropName(property, flags, false);
  const std::string upper = UpperAnsi(mapped);
  if (RunAction(kActionsBeforeMethods, upper, element, value, id) ||
      RunAction(kActionsBeforeList, upper, element, value, id)) {
    return true;
  }
  if (upper.starts_with(kMethodPrefix)) {
    CallElementMethod(element, mapped.substr(kMethodPrefix.size()), value);
    return true;
  }
  if (RunAction(kActionsAfterMethods, upper, element, value, id)) return true;
  if (upper.starts_with(kBalloonSettingPrefix)) {
    ElementPropSlots& hooks = ElementSlots();
    hooks.SetBalloonProps(id, mapped.substr(kBalloonSettingPrefix.size()), value);
    hooks.SetBalloonProps(id, "ELEMENT", FormatNumber(static_cast<double>(element.Handle())));
    return true;
  }
  if (RunAction(kDrawingActions, upper, element, value, id)) return true;
  return WriteGenericProperty(element, mapped, value);
}

}  // namespace qz
