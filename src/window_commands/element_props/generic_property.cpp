#include "window_commands/element_props/generic_property.h"

#include <exception>

#include "core/expressions/expression.h"
#include "platform/text/number.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/split_tag.h"
#include "windows/view/view_functions.h"

namespace qz {

std::shared_ptr<F_View> ElementView(const forms::Control& element) {
  return ViewOfForm(element.Owner());
}

std::string ElementId(const forms::Control& element) {
  std::string rest;
  return SplitTag(element.Tag(), rest);
}

std::string ReadGenericProperty(forms::Control& element, std::string_view name) {
  PropNameFlags flags;
  const std::string property = MapElementProp(element.Kind(), name, flags);
  std::string value;
  const forms::PropResult result =
      property.empty() ? forms::PropResult::kNoSuchProperty : element.Get(property, value);
  if (result == forms::PropResult::kOk) return value;
  if (result != forms::PropResult::kNoSuchProperty) return {};
  return GetExtraCtlProp(ElementView(element).get(), ElementId(element), name);
}

bool WriteGenericProperty(forms::Control& element, std::string_view name, std::string_view value) {
  PropNameFlags flags;
  const std::string property = MapElementProp(element.Kind(), name, flags);
  std::string text(value);
  if (flags.numeric) {
    try {
      text = FormatNumber(CalcExpr(value));
    } catch (const std::exception&) {
      return false;
    }
  }
  const forms::PropResult result =
      property.empty() ? forms::PropResult::kNoSuchProperty : element.Set(property, text);
  if (result == forms::PropResult::kOk) return true;
  if (result == forms::PropResult::kBadValue) return false;
  SetExtraCtlProp(ElementView(element).get(), ElementId(element), property, value);
  return true;
}

}  // namespace qz
