#include "system/wmi/wmi_object.h"

#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz::wmi {

void Object::Set(std::string_view name, Value value) {
  for (Property& property : properties_) {
    if (EqualsNoCase(property.name, name)) {
      property.value = std::move(value);
      return;
    }
  }
  properties_.push_back({std::string(name), std::move(value)});
}

const Value* Object::Find(std::string_view name) const {
  for (const Property& property : properties_) {
    if (EqualsNoCase(property.name, name)) return &property.value;
  }
  return nullptr;
}

std::string TextOf(const Value& value) {
  switch (value.kind) {
    case Value::Kind::kText:
    case Value::Kind::kNumber:
      return value.text;
    case Value::Kind::kBoolean:
      return TruthText(value.text == "1");
    case Value::Kind::kNull:
    case Value::Kind::kArray:
      break;
  }
  return {};
}

}  // namespace qz::wmi
