#include "window_commands/element_props/element_actions.h"

#include <optional>

#include "core/expressions/expression.h"
#include "core/support/shared_helpers.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "window_commands/element_cmd/element_helpers.h"
#include "windows/forms/controls/control_drag.h"
#include "windows/forms/controls/control_methods.h"
#include "windows/forms/state/form_style.h"
#include "windows/forms/state/style_bits.h"

namespace qz {
namespace {

int32_t WholeValue(const std::string& value) {
  const std::optional<int32_t> number = RoundToInt32(CalcExpr(value));
  if (!number) RaiseError(err::kOverflow);
  return *number;
}

void Check(forms::PropResult result) {
  if (result == forms::PropResult::kNoSuchProperty) RaiseError(err::kNoSuchMember);
  if (result == forms::PropResult::kBadValue) RaiseError(err::kBadPropertyValue);
}

void Check(forms::MethodResult result) {
  switch (result) {
    case forms::MethodResult::kOk:
      return;
    case forms::MethodResult::kNoSuchMethod:
      RaiseError(err::kNoSuchMember);
    case forms::MethodResult::kBadArguments:
      RaiseError(err::kWrongArguments);
    case forms::MethodResult::kBadValue:
    case forms::MethodResult::kNotPossible:
      RaiseError(err::kIllegalCall);
  }
}

}  // namespace

void SetColourProperty(forms::Control& element, std::string_view property,
                       const std::string& value) {
  Check(element.Set(property, FormatNumber(ParseColor(value))));
}

void SetTransparent(forms::Control& element, const std::string& value, const std::string&) {
  Check(element.Set("BackStyle", CalcExpr(value) != 0 ? "0" : "1"));
}

void SetZPosition(forms::Control& element, const std::string& value, const std::string&) {
  Check(forms::ZOrder(element, WholeValue(value)));
}

void Activate(forms::Control& element, const std::string&, const std::string&) {
  Check(forms::SetFocus(element));
}

void SetPressed(forms::Control& element, const std::string& value, const std::string&) {
  forms::SetPressedLook(element, WholeValue(value) != 0);
}

void DragElement(forms::Control& element, const std::string&, const std::string&) {
  forms::DragControlByClient(element);
}

void SetSizingBorder(forms::Control& element, const std::string& value, const std::string&) {
  constexpr auto kThickFrame = static_cast<int32_t>(forms::style::kThickFrame);
  forms::SetWindowStyleBits(element.Handle(), CalcExpr(value) != 0 ? kThickFrame : -kThickFrame,
                            0, false);
}

void SetParentNumber(forms::Control& element, const std::string& value, const std::string&) {
  const std::optional<int64_t> handle = RoundToInt64(CalcExpr(value));
  if (!handle) RaiseError(err::kOverflow);
  SetParentIfOther(element.Handle(), *handle);
}

void SetShield(forms::Control& element, const std::string& value, const std::string&) {
  forms::SetShieldIcon(element, WholeValue(value) != 0);
}

void CallElementMethod(forms::Control& element, std::string_view method,
                       const std::string& value) {
  std::optional<std::string_view> argument;
  if (!value.empty()) argument = value;
  Check(forms::CallMethod(element, method, argument));
}

}  // namespace qz
