#include "sysvars/data/var_category.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/expressions/expression.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/array_variable.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"
#include "platform/text/text.h"
#include "services/extension_service.h"
#include "sysvars/data/array_keys.h"

namespace qz {
namespace {

using ArrayRef = std::shared_ptr<clVariablen>;

std::string_view ArrayIdOf(std::string_view id) { return id.empty() ? kStdID : id; }

// The array an id names; nullptr when there is none. A number is a position.
ArrayRef FindArray(clVarContext& context, std::string_view id) {
  auto& arrays = context.Arrays();
  if (IsNumeric(id)) {
    const int32_t position = RoundToInt32(CalcExpr(id)).value_or(0);
    if (position < 1 || static_cast<size_t>(position) > arrays.size()) return nullptr;
    return arrays.Entries()[static_cast<size_t>(position) - 1].Value;
  }
  const ArrayRef* found = arrays.Find(id);
  return found ? *found : nullptr;
}

ArrayRef FindOrMakeArray(clVarContext& context, std::string_view id) {
  if (ArrayRef found = FindArray(context, id)) return found;
  auto& arrays = context.Arrays();
  if (const ArrayRef* existing = arrays.Find(id)) return *existing;
  auto made = std::make_shared<clVariablen>();
  (void)arrays.Add(id, made);
  return made;
}

std::string PatternOf(const std::string& value) { return value.empty() ? "*" : UpperAnsi(value); }

void CopyFromScript(const clVarContext& context, clVariablen& array, const std::string& value) {
  const std::string pattern = PatternOf(value);
  for (const SimpleVar& var : context.Vars()) {
    if (LikeMatch(UpperAnsi(var.Name), pattern)) array.SetValue(var.Name, var.Value);
  }
}

// The keys are taken first: an assignment may run script code that changes the
// array.
void CopyIntoScript(clVarContext& context, const clVariablen& array, const std::string& value) {
  const std::string pattern = PatternOf(value);
  std::vector<std::pair<std::string, std::string>> assignments;
  for (const clVariablen::Entry& entry : array.Entries()) {
    if (LikeMatch(entry.Key, pattern))
      assignments.emplace_back(entry.Key, array.GetValue(entry.Key));
  }
  for (auto& [name, text] : assignments) context.SetVar(name, std::move(text));
}

// The key of the array an id names; empty when there is none.
std::string ArrayValue(std::string_view id, const std::string& key, bool query) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return {};
  const ArrayRef array = FindArray(*context, ArrayIdOf(id));
  return array ? GetArrayVar(*array, key, query) : std::string();
}

}  // namespace

std::string SubstVarProps(CategoryQuery& query) {
  return ArrayValue(query.index, query.property, query.query);
}

std::string ReadArrayParts(const Reference& nameParts, const std::string&) {
  return ArrayValue(nameParts.index, nameParts.property, false);
}

void SetVarProps(const SysVarName& name, std::string& value, std::string&) {
  // Held for the whole write: copying into the script may run script code that
  // empties the context.
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return;
  const ArrayRef array = FindOrMakeArray(*context, ArrayIdOf(name.index));
  std::string key = name.property;
  TakeParenArg(key);
  if (key == "_KOPIEREAUSSKRIPT") {
    CopyFromScript(*context, *array, value);
  } else if (key == "_KOPIEREINSKRIPT") {
    CopyIntoScript(*context, *array, value);
  } else {
    SetArrayVar(*array, key, value);
  }
}

std::string SubstCommandParameter(CategoryQuery& query) {
  const clVariablen* parameters = Extensions().ParameterObject();
  return parameters ? GetArrayVar(*parameters, query.property, query.query) : std::string();
}

void SetCommandParameter(const SysVarName& name, std::string& value, std::string&) {
  if (clVariablen* parameters = Extensions().ParameterObject()) {
    SetArrayVar(*parameters, name.property, value);
  }
}

}  // namespace qz
