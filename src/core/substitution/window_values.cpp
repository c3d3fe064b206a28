#include "core/substitution/window_values.h"

#include <exception>
#include <string_view>

#include "model/text/splitters.h"
#include "services/window_service.h"

namespace qz {
namespace {

constexpr std::string_view kShapeFrom = ".DESIGNEROBJEKT(";
constexpr std::string_view kShapeTo = ".DESIGNEROBJEKT(\xFF";
// ".DESIGNEROBJEKT." once the shape's ID is taken out: the property follows it.
constexpr size_t kShapePropertyStart = 16;

// A shape element: the ID in the parentheses, the property after them. A failing
// reader leaves the value empty.
std::string ReadShapeValue(std::string name) {
  try {
    const std::string id = TakeParenArg(name);
    const std::string property =
        name.size() > kShapePropertyStart ? name.substr(kShapePropertyStart) : std::string();
    return Windows().SubstShapeProps(id, property);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// Of the window values, only the shape elements can be read yet; every other
// name goes on to the single keywords.
Answer ReadWindowValue(Reference& ref, std::string& value) {
  if (ref.name >= kShapeFrom && ref.name <= kShapeTo) {
    value = ReadShapeValue(ref.name);
    return Answer::kValue;
  }
  return Answer::kKeywords;
}

}  // namespace qz
