#include "sysvars/data/struct_category.h"

#include <memory>
#include <optional>
#include <string_view>

#include "core/expressions/expression.h"
#include "model/script/script_state.h"
#include "model/text/splitters.h"
#include "model/variables/record_variable.h"
#include "model/variables/var_context.h"
#include "platform/text/number.h"

namespace qz {
namespace {

using RecordRef = std::shared_ptr<clStruct>;

constexpr std::string_view kLength =
    "_L\xC4"
    "NGE";

std::string_view RecordIdOf(std::string_view id) { return id.empty() ? kStdID : id; }

RecordRef FindRecord(clVarContext& context, std::string_view id) {
  const RecordRef* found = context.Records().Find(RecordIdOf(id));
  return found ? *found : nullptr;
}

RecordRef FindOrMakeRecord(clVarContext& context, std::string_view id) {
  if (RecordRef found = FindRecord(context, id)) return found;
  auto made = std::make_shared<clStruct>(CalcExpr);
  (void)context.Records().Add(RecordIdOf(id), made);
  return made;
}

std::string SeparatorOf(const std::string& argument) {
  return argument.empty() ? "\r\n" : argument;
}

// A position when the argument is a number, the nearest whole one.
std::optional<int32_t> PositionOf(const std::string& argument) {
  if (!IsNumeric(argument)) return std::nullopt;
  return RoundToInt32(StrToNumber(argument)).value_or(0);
}

// A special key and its argument; any other key is a field name, used whole.
struct Key {
  std::string name;
  std::string argument;
};

Key KeyOf(const std::string& property) {
  Key key{property, {}};
  if (!key.name.empty() && key.name.front() == '_') key.argument = TakeParenArg(key.name);
  return key;
}

std::string ReadRecord(clStruct& record, const Key& key, bool query) {
  if (key.name.empty() || key.name.front() != '_') return record.GetValue(key.name);
  if (key.name == "_DATEN") return query ? std::string() : record.Binary().value_or("");
  if (key.name == kLength) {
    const std::optional<std::string> packed = record.Binary(false);
    return packed ? std::to_string(packed->size()) : std::string();
  }
  if (key.name == "_WERT") {
    const std::optional<int32_t> position = PositionOf(key.argument);
    return position ? record.GetValueI(*position) : record.GetValue(key.argument);
  }
  if (key.name == "_LISTE") return record.List(SeparatorOf(key.argument));
  return {};
}

}  // namespace

std::string SubstSTRUCTProps(CategoryQuery& query) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return {};
  const RecordRef record = FindRecord(*context, query.index);
  return record ? ReadRecord(*record, KeyOf(query.property), query.query) : std::string();
}

void SetSTRUCTProps(const SysVarName& name, std::string& value, std::string&) {
  const std::shared_ptr<clVarContext> context = CurrentScript().Variables;
  if (!context) return;
  const RecordRef record = FindOrMakeRecord(*context, name.index);
  const Key key = KeyOf(name.property);
  if (key.name.empty() || key.name.front() != '_') {
    record->SetValue(key.name, value);
  } else if (key.name == "_AUFBAU") {
    record->SetDefinition(value);
  } else if (key.name == "_RESET") {
    record->Reset();
  } else if (key.name == "_DATEN") {
    record->Binary(std::string_view(value));
  } else if (key.name == "_WERT") {
    const std::optional<int32_t> position = PositionOf(key.argument);
    if (position) {
      record->SetValueI(*position, value);
    } else {
      record->SetValue(key.argument, value);
    }
  } else if (key.name == "_LISTE") {
    record->List(SeparatorOf(key.argument), value);
  }
}

}  // namespace qz
