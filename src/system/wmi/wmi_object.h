#pragma once
// The objects the management queries give: a class name and named values, as
// the scripting interface of the classic instrumentation showed them. A value
// is missing (Null), a text, a number, a truth value or an array of texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz::wmi {

struct Value {
  enum class Kind { kNull, kText, kNumber, kBoolean, kArray };
  Kind kind = Kind::kNull;
  std::string text;                // text, number (decimal) and truth value ("1"/"0")
  std::vector<std::string> items;  // the array's elements

  static Value Null() { return {}; }
  static Value Text(std::string text) { return {Kind::kText, std::move(text), {}}; }
  static Value Number(int64_t number) { return {Kind::kNumber, std::to_string(number), {}}; }
  static Value Boolean(bool truth) { return {Kind::kBoolean, truth ? "1" : "0", {}}; }
  static Value Array(std::vector<std::string> items) { return {Kind::kArray, {}, std::move(items)}; }
  // A text that may be missing: an empty one counts as missing.
  static Value TextOrNull(std::string text) {
    return text.empty() ? Null() : Text(std::move(text));
  }
};

struct Property {
  std::string name;
  Value value;
};

class Object {
 public:
  Object() = default;
  explicit Object(std::string className) : className_(std::move(className)) {}

  const std::string& ClassName() const { return className_; }
  const std::vector<Property>& Properties() const { return properties_; }
  // Sets a value, replacing one of the same name (compared without regard to case).
  void Set(std::string_view name, Value value);
  // The value of a property by name without regard to case; nullptr when the
  // object has no such property.
  const Value* Find(std::string_view name) const;

 private:
  std::string className_;
  std::vector<Property> properties_;
};

// The value as scripts read it: numbers in decimal, truth values in the
// locale's words, a missing value empty; an array has no single text ("").
std::string TextOf(const Value& value);

}  // namespace qz::wmi
