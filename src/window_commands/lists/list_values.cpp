// The values of list elements that references read
// ("[Anzeige.Element(Liste1).MARKIERTE]"): positions are 1-based; a
// parenthesised part of the property is its argument k, evaluated as an
// expression where it names an entry. An entry that does not exist, or a
// property that cannot be read, gives an empty value.
#include <exception>
#include <string>

#include "core/expressions/expression.h"
#include "model/text/splitters.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "window_commands/element_props/element_props.h"
#include "window_commands/lists/list_elements.h"
#include "window_commands/values/other_elements.h"
#include "windows/forms/controls/list_items.h"
#include "windows/view/f_view.h"

namespace qz {
namespace {

using forms::Control;

constexpr std::string_view kTextProperty = "TEXT";

// The 0-based index of the entry an argument names; -1 when it names none.
int ListValueIndex(std::string_view argument) {
  return RoundToInt32(CalcExpr(argument)).value_or(0) - 1;
}

std::string ListValueText(const Control& list, std::string_view argument) {
  return forms::ItemText(list, ListValueIndex(argument)).value_or(std::string());
}

std::string ListValueTruth(bool value) { return value ? "-1" : "0"; }

std::string ListValueAll(const Control& list) {
  std::string text;
  for (int index = 0; index < forms::ItemCount(list); ++index) {
    if (index > 0) text += "\r\n";
    text += *forms::ItemText(list, index);
  }
  return text;
}

std::string ListValueSelected(const Control& list) {
  std::string text;
  for (int index = 0; index < forms::ItemCount(list); ++index) {
    if (!forms::IsItemSelected(list, index).value_or(false)) continue;
    if (!text.empty()) text += ';';
    text += FormatNumber(index + 1);
  }
  return text;
}

// The current entry's text; a drive list gives its drive letter.
std::string ListValueCurrent(const Control& list) {
  const std::string text = forms::ItemText(list, forms::CurrentIndex(list)).value_or(std::string());
  if (list.Kind() == forms::ControlKind::kDriveList) return text.substr(0, 1);
  return text;
}

// The position of the first entry that the pattern matches, without regard to
// case; empty when none does.
std::string ListValueSearch(const Control& list, std::string_view pattern) {
  const std::string upper = UpperAnsi(pattern);
  for (int index = 0; index < forms::ItemCount(list); ++index) {
    if (LikeMatch(UpperAnsi(*forms::ItemText(list, index)), upper)) return FormatNumber(index + 1);
  }
  return {};
}

std::string ReadListProperty(Control& list, std::string property, const std::string& id) {
  const std::string argument = TakeParenArg(property);
  const bool hasArgument = !argument.empty();
  const int current = forms::CurrentIndex(list);
  if (property.empty()) return FormatNumber(current + 1);
  if (property == "?" || property == "ANZAHL") return FormatNumber(forms::ItemCount(list));
  if (property == "LISTE") return ListValueAll(list);
  if (property == "MARKIERT") {
    if (!hasArgument) return FormatNumber(current + 1);
    const std::optional<bool> selected = forms::IsItemSelected(list, ListValueIndex(argument));
    return selected ? ListValueTruth(*selected) : std::string();
  }
  if (property == "MARKIERTE") return ListValueSelected(list);
  if (property == kTextProperty)
    return hasArgument ? ListValueText(list, argument) : ListValueCurrent(list);
  if (property.size() > kTextProperty.size() && property.starts_with(kTextProperty) &&
      property[kTextProperty.size()] >= '0' && property[kTextProperty.size()] <= '9') {
    return ListValueText(list, std::string_view(property).substr(kTextProperty.size()));
  }
  if (property == "EXTRA") {
    const std::optional<int32_t> data = forms::ItemData(list, ListValueIndex(argument));
    return data ? FormatNumber(*data) : std::string();
  }
  if (property == "SUCHE") return ListValueSearch(list, argument);
  if (const std::optional<double> n = WholeNumberText(property)) {
    if (*n >= 1 && *n <= forms::ItemCount(list)) {
      return ListValueTruth(forms::IsItemSelected(list, static_cast<int>(*n) - 1).value_or(false));
    }
  }
  return SubstElementProps(list, property, id);
}

}  // namespace

std::optional<std::string> ReadListValue(F_View& view, const std::string& id,
                                         const std::string& property) {
  Control* list = FindListElement(view.Form(), id);
  if (!list) return std::nullopt;
  try {
    return ReadListProperty(*list, UpperAnsi(property), id);
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace qz
