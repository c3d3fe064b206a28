#include "sysvars/writer/window_routes.h"

#include <exception>

#include "core/writers/writer_table.h"
#include "model/text/splitters.h"

namespace qz {
namespace {

constexpr std::string_view kElementFrom = "ELEMENT";
constexpr std::string_view kElementTo = "ELEMENT.\xFF";
constexpr std::string_view kElementIdFrom = "ELEMENT(";
constexpr std::string_view kElementIdTo = "ELEMENT(\xFF";
constexpr std::string_view kShapePrefix = "DESIGNEROBJEKT(";
// ".DESIGNEROBJEKT." once the shape's ID is taken out: the property follows it.
constexpr size_t kShapePropertyStart = 16;
constexpr std::string_view kLastClickedElement = "??";

bool InByteRange(std::string_view text, std::string_view from, std::string_view to) {
  return text >= from && text <= to;
}

bool WriteUndottedProperty(SysVarName& parts, std::string& value, std::string& originalValue) {
  const SysVarWriterTable& table = SysVarWriters();
  std::string property = parts.property;
  std::string inParens = TakeOuterParens(property);
  if (IsElementProperty(property)) {
    if (!table.element) return false;
    if (parts.arguments.empty()) parts.arguments = std::move(inParens);
    return RunWriter(table.element, parts, value, originalValue);
  }
  if (!table.windowSetting) return false;
  parts.property = std::move(property);
  parts.parenArg = std::move(inParens);
  return RunWriter(table.windowSetting, parts, value, originalValue);
}

bool WriteShape(SysVarName& parts, std::string& value) {
  const ShapeWriter& shape = SysVarWriters().shape;
  if (!shape) return false;
  const std::string id = TakeParenArg(parts.key);
  const std::string property =
      parts.key.size() > kShapePropertyStart ? parts.key.substr(kShapePropertyStart) : "";
  try {
    shape(id, property, value);
  } catch (const std::exception&) {
    // Skipped, as every failing write.
  }
  return true;
}

}  // namespace

bool IsElementProperty(std::string_view property) {
  return InByteRange(property, kElementFrom, kElementTo);
}

bool WriteWindowRoute(SysVarName& parts, std::string& value, std::string& originalValue) {
  const std::string& property = parts.property;
  if (property.find('.', 1) == std::string::npos) {
    return WriteUndottedProperty(parts, value, originalValue);
  }
  const SysVarWriter& element = SysVarWriters().element;
  if (InByteRange(property, kElementIdFrom, kElementIdTo)) {
    if (!element) return false;
    parts.arguments = TakeParenArg(parts.key);
    return RunWriter(element, parts, value, originalValue);
  }
  if (IsElementProperty(property)) {
    if (!element) return false;
    if (parts.arguments.empty()) parts.arguments = kLastClickedElement;
    return RunWriter(element, parts, value, originalValue);
  }
  if (property.starts_with(kShapePrefix)) return WriteShape(parts, value);
  parts.key.erase(0, 1);
  parts.fullName = parts.property;
  return false;
}

}  // namespace qz
