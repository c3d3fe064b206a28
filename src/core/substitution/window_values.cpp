#include "core/substitution/window_values.h"

#include "services/window_service.h"

namespace qz {

Answer ReadWindowValue(Reference& ref, std::string& value) {
  WindowValue answer = Windows().ReadWindowValue(ref.name, ref.args, ref.upperArgs, ref.query);
  switch (answer.kind) {
    case WindowValue::Kind::kValue:
      value = std::move(answer.text);
      return Answer::kValue;
    case WindowValue::Kind::kPassOn:
      ref.name.erase(0, 1);
      return Answer::kPass;
    case WindowValue::Kind::kNone:
      break;
  }
  return Answer::kKeywords;
}

}  // namespace qz
