#include "window_commands/element_props/property_list.h"

#include <exception>
#include <string>
#include <vector>

#include "core/expressions/expression.h"
#include "core/expressions/units.h"
#include "core/support/shared_helpers.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/element_props/generic_property.h"
#include "windows/forms/handles.h"
#include "windows/view/f_view.h"
#include "windows/view/property_names.h"
#include "windows/view/split_tag.h"

namespace qz {
namespace {

constexpr std::string_view kPropertyBreak = "\r\n";
constexpr char kParagraph = '\xB6';

std::vector<std::string_view> SplitItems(std::string_view list) {
  const std::string_view separator = list.find(kPropertyBreak) != std::string_view::npos ? kPropertyBreak : ";";
  std::vector<std::string_view> items;
  size_t start = 0;
  for (size_t at = list.find(separator); at != std::string_view::npos;
       at = list.find(separator, start)) {
    items.push_back(list.substr(start, at - start));
    start = at + separator.size();
  }
  items.push_back(list.substr(start));
  return items;
}

// A length keyword holds a window's position and outer size in twips; an
// element is placed in millimetres of its container, as the element command
// places it, so its value is handed on as it stands.
std::string LengthValue(double mm, bool window) {
  return FormatNumber(window ? mm * kTwipsPerMm : mm);
}

// An element's property goes through the element setter, which also knows its
// action keywords; a window's is set by name. A failing action is skipped.
void SetItem(F_View& window, forms::Control* element, std::string_view property,
             std::string_view value) {
  if (!element) return SetPropertyOrExtra(window, nullptr, property, value);
  try {
    SetElementProps(*element, std::string(property), std::string(value), ElementId(*element));
  } catch (const std::exception&) {
    // Skipped: the next item is applied all the same.
  }
}

void ApplyItem(F_View& window, forms::Control* element, std::string_view item) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view name = item.substr(0, equals);
  const std::string_view value = item.substr(equals + 1);
  const bool isWindow = element == nullptr;
  PropNameFlags flags;
  const std::string property = MapPropName(name, flags, isWindow);
  if (!flags.numeric) {
    SetItem(window, element, property, value);
  } else if (flags.length) {
    SetItem(window, element, property, LengthValue(CalcExpr(value), isWindow));
  } else if (EndsWithNoCase(property, "COLOR")) {
    const std::string colour = FormatNumber(ParseColor(value));
    if (element) {
      element->Set(property, colour);
    } else {
      window.Form().Set(property, colour);
    }
  } else {
    SetItem(window, element, property, FormatNumber(CalcExpr(value)));
  }
}

}  // namespace

void SetPropertyOrExtra(F_View& window, forms::Control* element, std::string_view property,
                        std::string_view value) {
  const forms::PropResult result =
      element ? element->Set(property, value) : window.Form().Set(property, value);
  if (result != forms::PropResult::kNoSuchProperty) return;
  std::string rest;
  const std::string id = element ? SplitTag(element->Tag(), rest) : window.Tag();
  SetExtraCtlProp(&window, id, property, value);
}

void ApplyPropertyList(F_View& window, forms::Control* element, std::string_view list) {
  std::string text;
  text.reserve(list.size());
  for (char c : list) {
    if (c == kParagraph) {
      text += kPropertyBreak;
    } else {
      text += c;
    }
  }
  const int64_t handle = element ? element->Handle() : 0;
  for (std::string_view item : SplitItems(text)) {
    ApplyItem(window, element, item);
    // An item may run a label (a click, a focus change) that unloads the element.
    if (element && forms::ControlByHandle(handle) != element) return;
  }
}

}  // namespace qz
