#pragma once
// clStruct: a record variable, a script-defined row of typed fields that hands
// structured data to native functions. Scripts keep records in the record
// collection of a variable context and reach them as STRUKTUR(<id>).
//
// A definition ("_AUFBAU") is a list of fields separated by ";" outside double
// quotes, each "name(length)=default" with length and default optional, at most
// 999 fields. The last character of a name, which stays part of it, gives the
// field's type:
//   "&"  32-bit integer, rounded (halves to even)     packed: 4 bytes little-endian
//   "%"  16-bit integer, rounded down; stored without  packed: 2 bytes little-endian;
//        a range limit                                 beyond 16 bits packing fails
//   "!"  byte 0 to 255, rounded                        packed: 1 byte
//   any other, with a length L   text cut to L         packed: L bytes, NUL-padded
//   any other, without a length  text                  packed: the address of a
//                                                      NUL-terminated UTF-16 copy
// A value a numeric field cannot take (letters, a byte beyond 255) leaves the
// field as it was. Names compare without regard to case, the type character
// included. Empty numeric fields pack as zeros.
//
// The address of a text field is a native pointer (kAddressSize bytes). The copy
// it points to belongs to the record and lives as long as the record does, so a
// native function never receives a pointer that is freed while it may use it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

class clStruct {
 public:
  static constexpr size_t kMaxFields = 999;
  // A fixed-length field holds at most 16 MiB.
  static constexpr int32_t kMaxFixedLength = 16 * 1024 * 1024;
  static constexpr size_t kAddressSize = sizeof(void*);

  // Evaluates the length expression of a field (the expression evaluator; a
  // plain number reader where none is at hand).
  using LengthEvaluator = double (*)(std::string_view expression);
  explicit clStruct(LengthEvaluator evaluateLength);

  // Rebuilds the fields from a definition, each with its default value, and
  // keeps the definition for Reset. A length that cannot be held (negative, above
  // kMaxFixedLength) raises the invalid-argument fault (5) and changes nothing.
  void SetDefinition(std::string DefList);
  // The last definition again: every field back to its default.
  void Reset();

  // A name or position (1 to the count) that is no field changes nothing.
  void SetValue(std::string_view ValName, const std::string& Value);
  void SetValueI(int32_t ValIndex, const std::string& Value);
  // The value cut before its first NUL; empty for no field.
  std::string GetValue(std::string_view ValName) const;
  std::string GetValueI(int32_t ValIndex) const;

  // The packed form: the packed fields in order, no gaps; nothing when a 16-bit
  // field holds a value beyond its range. Handing out text addresses keeps their
  // copies alive; without it a text field packs as zeros of the same width.
  std::optional<std::string> Binary(bool handOutAddresses = true);
  // Unpacks a packed text into the fields in order. It stops at the first
  // numeric field the text no longer covers; a fixed field takes what is left;
  // a text field keeps its value (an address is not read back).
  void Binary(std::string_view NewVal);

  // The values (as GetValueI gives them) joined with Trenn.
  std::string List(std::string_view Trenn) const;
  // Reset, then the parts of TheList split at Trenn go into the fields in order.
  void List(std::string_view Trenn, std::string_view TheList);

  size_t FieldCount() const { return fields_.size(); }

 private:
  struct Field {
    std::string Name;
    std::string Length;  // the decimal text of the length, "0" without one
    int32_t fixedLength = 0;
    std::string Value;
    bool assigned = false;  // a value was ever stored
    const std::u16string* handedOut = nullptr;  // the copy last handed out
  };

  std::vector<Field> ParseDefinition(std::string_view DefList) const;
  Field MakeField(std::string segment) const;
  // Converts and stores a value by the field's type; false when it cannot.
  static bool StoreFieldValue(Field& field, const std::string& Value);
  // The position (0-based) of a field name; npos when none.
  size_t FindField(std::string_view ValName) const;
  Field* FieldAt(int32_t ValIndex);
  const Field* FieldAt(int32_t ValIndex) const;
  bool PackField(Field& field, bool handOutAddresses, std::string& packed);
  // The address of a copy of the field's value that lives as long as the record.
  uintptr_t AddressOf(Field& field);

  LengthEvaluator evaluateLength_;
  std::string definition_;
  std::vector<Field> fields_;
  std::vector<std::unique_ptr<const std::u16string>> handedOut_;
};

}  // namespace qz
