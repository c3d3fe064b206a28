#include "model/variables/record_variable.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "model/text/splitters.h"
#include "platform/fault.h"
#include "platform/text/number.h"
#include "platform/text/text.h"

namespace qz {
namespace {

enum class FieldType { kInt32, kInt16, kByte, kFixed, kText };

FieldType TypeOf(std::string_view name, int32_t fixedLength) {
  if (!name.empty()) {
    switch (name.back()) {
      case '&':
        return FieldType::kInt32;
      case '%':
        return FieldType::kInt16;
      case '!':
        return FieldType::kByte;
      default:
        break;
    }
  }
  return fixedLength != 0 ? FieldType::kFixed : FieldType::kText;
}

std::optional<double> NumberOf(const std::string& value) {
  if (!IsNumeric(value)) return std::nullopt;
  return StrToNumber(value);
}

template <class Int>
void AppendLittleEndian(std::string& packed, Int value) {
  auto bits = static_cast<std::make_unsigned_t<Int>>(value);
  for (size_t i = 0; i < sizeof(Int); ++i) {
    packed.push_back(static_cast<char>(bits & 0xFFU));
    bits = static_cast<decltype(bits)>(bits >> 8U);
  }
}

template <class Int>
Int ReadLittleEndian(std::string_view bytes) {
  std::make_unsigned_t<Int> bits = 0;
  for (size_t i = sizeof(Int); i-- > 0;) {
    bits = static_cast<decltype(bits)>(bits << 8U | static_cast<unsigned char>(bytes[i]));
  }
  return static_cast<Int>(bits);
}

int32_t FixedLengthOf(double length) {
  const std::optional<int32_t> whole = RoundToInt32(length);
  if (!whole || *whole < 0 || *whole > clStruct::kMaxFixedLength) RaiseError(err::kIllegalCall);
  return *whole;
}

}  // namespace

clStruct::clStruct(LengthEvaluator evaluateLength) : evaluateLength_(evaluateLength) {}

clStruct::Field clStruct::MakeField(std::string segment) const {
  std::string defaultValue;
  SplitFirstQuoted(segment, defaultValue, "=", true);
  std::string fieldText(TrimBlanks(segment));
  StripQuotes(defaultValue);
  const std::string length = TakeParenArg(fieldText, false, true);
  Field field;
  field.Name = std::move(fieldText);
  const double lengthValue = length.empty() ? 0 : evaluateLength_(length);
  field.fixedLength = FixedLengthOf(lengthValue);
  field.Length = FormatNumber(lengthValue);
  if (!defaultValue.empty()) StoreFieldValue(field, defaultValue);
  return field;
}

std::vector<clStruct::Field> clStruct::ParseDefinition(std::string_view DefList) const {
  std::vector<Field> fields;
  std::string rest(DefList);
  do {
    std::string segment;
    if (!TakeHeadQuoted(rest, segment, ';', true, true) || segment.empty()) {
      segment = std::move(rest);
      rest.clear();
    }
    fields.push_back(MakeField(std::move(segment)));
  } while (!rest.empty() && fields.size() < kMaxFields);
  return fields;
}

void clStruct::SetDefinition(std::string DefList) {
  std::vector<Field> fields = ParseDefinition(DefList);
  definition_ = std::move(DefList);
  fields_ = std::move(fields);
}

void clStruct::Reset() { SetDefinition(definition_); }

bool clStruct::StoreFieldValue(Field& field, const std::string& Value) {
  std::string stored;
  switch (TypeOf(field.Name, field.fixedLength)) {
    case FieldType::kInt32: {
      const std::optional<double> number = NumberOf(Value);
      const std::optional<int32_t> whole = number ? RoundToInt32(*number) : std::nullopt;
      if (!whole) return false;
      stored = std::to_string(*whole);
      break;
    }
    case FieldType::kInt16: {
      const std::optional<double> number = NumberOf(Value);
      if (!number || !std::isfinite(*number)) return false;
      stored = FormatNumber(std::floor(*number));
      break;
    }
    case FieldType::kByte: {
      const std::optional<double> number = NumberOf(Value);
      const std::optional<int32_t> whole = number ? RoundToInt32(*number) : std::nullopt;
      if (!whole || *whole < 0 || *whole > 255) return false;
      stored = std::to_string(*whole);
      break;
    }
    case FieldType::kFixed:
      stored = Value.substr(0, static_cast<size_t>(field.fixedLength));
      break;
    case FieldType::kText:
      stored = Value;
      break;
  }
  field.Value = std::move(stored);
  field.assigned = true;
  return true;
}

size_t clStruct::FindField(std::string_view ValName) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (EqualsNoCase(fields_[i].Name, ValName)) return i;
  }
  return std::string::npos;
}

clStruct::Field* clStruct::FieldAt(int32_t ValIndex) {
  if (ValIndex < 1 || static_cast<size_t>(ValIndex) > fields_.size()) return nullptr;
  return &fields_[static_cast<size_t>(ValIndex) - 1];
}

const clStruct::Field* clStruct::FieldAt(int32_t ValIndex) const {
  return const_cast<clStruct*>(this)->FieldAt(ValIndex);
}

void clStruct::SetValue(std::string_view ValName, const std::string& Value) {
  const size_t position = FindField(ValName);
  if (position != std::string::npos) StoreFieldValue(fields_[position], Value);
}

void clStruct::SetValueI(int32_t ValIndex, const std::string& Value) {
  if (Field* field = FieldAt(ValIndex)) StoreFieldValue(*field, Value);
}

std::string clStruct::GetValue(std::string_view ValName) const {
  const size_t position = FindField(ValName);
  return position == std::string::npos ? std::string() : TrimNull(fields_[position].Value);
}

std::string clStruct::GetValueI(int32_t ValIndex) const {
  const Field* field = FieldAt(ValIndex);
  return field ? TrimNull(field->Value) : std::string();
}

uintptr_t clStruct::AddressOf(Field& field) {
  if (!field.assigned) return 0;
  const QString wide = AnsiToQString(field.Value);
  const std::u16string copy(reinterpret_cast<const char16_t*>(wide.utf16()),
                            static_cast<size_t>(wide.size()));
  if (field.handedOut == nullptr || *field.handedOut != copy) {
    handedOut_.push_back(std::make_unique<const std::u16string>(copy));
    field.handedOut = handedOut_.back().get();
  }
  return reinterpret_cast<uintptr_t>(field.handedOut->c_str());
}

bool clStruct::PackField(Field& field, bool handOutAddresses, std::string& packed) {
  const bool empty = field.Value.empty();
  switch (TypeOf(field.Name, field.fixedLength)) {
    case FieldType::kInt32: {
      const std::optional<double> number = empty ? 0.0 : NumberOf(field.Value);
      const std::optional<int32_t> whole = number ? RoundToInt32(*number) : std::nullopt;
      if (!whole) return false;
      AppendLittleEndian(packed, *whole);
      return true;
    }
    case FieldType::kInt16: {
      const std::optional<double> number = empty ? 0.0 : NumberOf(field.Value);
      const std::optional<int16_t> whole = number ? RoundToInt16(*number) : std::nullopt;
      if (!whole) return false;
      AppendLittleEndian(packed, *whole);
      return true;
    }
    case FieldType::kByte: {
      const std::optional<double> number = empty ? 0.0 : NumberOf(field.Value);
      const std::optional<int32_t> whole = number ? RoundToInt32(*number) : std::nullopt;
      if (!whole || *whole < 0 || *whole > 255) return false;
      packed.push_back(static_cast<char>(*whole));
      return true;
    }
    case FieldType::kFixed: {
      const auto length = static_cast<size_t>(field.fixedLength);
      packed.append(field.Value.substr(0, length));
      packed.append(length - std::min(length, field.Value.size()), '\0');
      return true;
    }
    case FieldType::kText: {
      const uintptr_t address = handOutAddresses ? AddressOf(field) : 0;
      AppendLittleEndian(packed, address);
      return true;
    }
  }
  return false;
}

std::optional<std::string> clStruct::Binary(bool handOutAddresses) {
  std::string packed;
  for (Field& field : fields_) {
    if (!PackField(field, handOutAddresses, packed)) return std::nullopt;
  }
  return packed;
}

void clStruct::Binary(std::string_view NewVal) {
  size_t offset = 0;
  for (Field& field : fields_) {
    const std::string_view left = offset < NewVal.size() ? NewVal.substr(offset) : std::string_view();
    switch (TypeOf(field.Name, field.fixedLength)) {
      case FieldType::kInt32:
        if (left.size() < 4) return;
        field.Value = std::to_string(ReadLittleEndian<int32_t>(left));
        offset += 4;
        break;
      case FieldType::kInt16:
        if (left.size() < 2) return;
        field.Value = std::to_string(ReadLittleEndian<int16_t>(left));
        offset += 2;
        break;
      case FieldType::kByte:
        if (!left.empty()) field.Value = std::to_string(static_cast<unsigned char>(left[0]));
        offset += 1;
        break;
      case FieldType::kFixed:
        field.Value = std::string(left.substr(0, static_cast<size_t>(field.fixedLength)));
        offset += static_cast<size_t>(field.fixedLength);
        break;
      case FieldType::kText:
        offset += kAddressSize;
        continue;
    }
    field.assigned = true;
  }
}

std::string clStruct::List(std::string_view Trenn) const {
  std::string joined;
  for (size_t i = 1; i <= fields_.size(); ++i) {
    if (i > 1) joined.append(Trenn);
    joined.append(GetValueI(static_cast<int32_t>(i)));
  }
  return joined;
}

void clStruct::List(std::string_view Trenn, std::string_view TheList) {
  Reset();
  const std::vector<std::string_view> parts =
      Trenn.empty() ? std::vector<std::string_view>{TheList} : SplitAt(TheList, Trenn);
  const size_t count = std::min(parts.size(), fields_.size());
  for (size_t i = 0; i < count; ++i) StoreFieldValue(fields_[i], std::string(parts[i]));
}

}  // namespace qz
