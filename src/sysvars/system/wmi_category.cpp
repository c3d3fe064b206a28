#include "sysvars/system/wmi_category.h"

#include <cmath>
#include <memory>
#include <optional>

#include "core/expressions/expression.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "system/wmi/wmi.h"

namespace qz {
namespace {

struct WmiState {
  std::unique_ptr<wmi::clWMI> gWmi;
};

wmi::clWMI& TheWmi() {
  std::unique_ptr<wmi::clWMI>& wmi = CurrentState<WmiState>().gWmi;
  if (!wmi) wmi = std::make_unique<wmi::clWMI>();
  return *wmi;
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The text between the first "(" and the first ")" after it, taken out of the
// text; nothing when the text has no such pair.
std::optional<std::string> TakeBracketText(std::string& text) {
  const size_t open = text.find('(');
  if (open == std::string::npos) return std::nullopt;
  const size_t close = text.find(')', open);
  if (close == std::string::npos) return std::nullopt;
  std::string inside = text.substr(open + 1, close - open - 1);
  text.erase(open, close - open + 1);
  return inside;
}

std::optional<int64_t> WholeNumberOf(const std::string& text) {
  const std::optional<double> value = TryCalcExpr(text);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 9.0e15) return std::nullopt;
  return std::llround(*value);
}

std::string ArrayMember(const wmi::Value& value, const std::optional<std::string>& index) {
  const bool upperBound = index && std::string(TrimBlanks(*index)) == "?";
  if (value.kind != wmi::Value::Kind::kArray) return upperBound ? "-1" : wmi::TextOf(value);
  if (upperBound) return std::to_string(static_cast<int64_t>(value.items.size()) - 1);
  const std::optional<int64_t> at = index && !TrimBlanks(*index).empty() ? WholeNumberOf(*index) : 0;
  if (!at || *at < 0 || *at >= static_cast<int64_t>(value.items.size())) return {};
  return value.items[static_cast<size_t>(*at)];
}

std::string Element(const wmi::clWMI& wmi, const std::string& number, std::string member) {
  const std::optional<int64_t> index = WholeNumberOf(number);
  const wmi::Object* object = index ? wmi.EnumObject(*index) : nullptr;
  if (!object) return {};
  const std::optional<std::string> arrayIndex = TakeBracketText(member);
  member = std::string(TrimBlanks(member));
  if (member.empty()) member = "Name";
  if (EqualsNoCase(member, "KLASSENNAME")) member = "Class";
  const wmi::Value* value = object->Find(member);
  return value ? ArrayMember(*value, arrayIndex) : std::string();
}

}  // namespace

std::string SubstWmiProps(CategoryQuery& query) {
  if (query.query) return {};
  wmi::clWMI& wmi = TheWmi();
  std::string property = query.property;
  std::string argument = query.args;
  if (property.find('(') != std::string::npos) {
    property = std::string(TrimBlanks(property + " " + argument));
    argument.clear();
  }
  const std::string bracket = TakeBracketText(property).value_or("");
  if (argument.empty()) argument = bracket;
  const size_t dot = property.find('.');
  const std::string keyword = UpperAnsi(TrimBlanks(property.substr(0, dot)));
  const std::string member = dot == std::string::npos ? std::string() : property.substr(dot + 1);

  if (keyword == "COMPUTER") return Flag(wmi.InitWMIRoot(argument));
  if (keyword == "INITIALISIERUNG") return Flag(wmi.InitWMIObject(argument));
  if (keyword == "INITIALISIERT") return Flag(wmi.Initialized());
  if (keyword == "KLASSEN") return std::to_string(wmi.GetClasses(true));
  if (keyword == "ALLEKLASSEN") return std::to_string(wmi.GetClasses(false));
  if (keyword == "EIGENSCHAFTEN") return std::to_string(wmi.GetProperties(argument));
  if (keyword == "ABFRAGE") return std::to_string(wmi.DoSelect(argument));
  if (keyword == "ANZAHL") return std::to_string(wmi.Count());
  if (keyword == "ELEMENT") return Element(wmi, bracket, member);
  if (keyword == "WERT") return wmi.GetValue(bracket);
  return {};
}

}  // namespace qz
